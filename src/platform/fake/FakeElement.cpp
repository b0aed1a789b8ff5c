#include "FakeElement.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace quorvel::fake {

namespace {
// The user-perceived character boundary next to position, in the given direction.
long long graphemeBoundary(const QString& text, long long position, int direction)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(static_cast<qsizetype>(position));
    const qsizetype next = direction < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
    if (next < 0)
        return direction < 0 ? 0 : text.size();
    return next;
}
} // namespace

std::shared_ptr<FakeElement> FakeElement::create(Role role, std::shared_ptr<FakeElement> parent)
{
    auto element = std::make_shared<FakeElement>(role);
    element->setParent(std::move(parent));
    return element;
}

std::shared_ptr<FakeElement> FakeElement::createText(
    Role role, const QString& value, std::shared_ptr<FakeElement> parent)
{
    auto element = create(role, std::move(parent));
    element->setValue(value);
    return element;
}

FakeElement::FakeElement(Role role)
    : m_role(role)
{
}

bool FakeElement::isSecure() const
{
    return m_secure || m_role == Role::PasswordField;
}

void FakeElement::setValue(const QString& value)
{
    m_value = value;
    m_selection = TextRange { value.size(), 0 };
}

long long FakeElement::toPosition(long long utf16) const
{
    const QString text = value().left(static_cast<qsizetype>(std::clamp(utf16, 0LL, textLength())));
    return m_positions == TextPositions::CodePoints ? text.toUcs4().size() : text.size();
}

long long FakeElement::fromPosition(long long position) const
{
    if (m_positions == TextPositions::Utf16Units)
        return std::clamp(position, 0LL, textLength());
    long long utf16 = 0;
    const QString text = value();
    for (long long seen = 0; seen < position && utf16 < text.size(); ++seen)
        utf16 += text.at(static_cast<qsizetype>(utf16)).isHighSurrogate() ? 2 : 1;
    return std::min(utf16, textLength());
}

void FakeElement::setSelectedRange(TextRange range)
{
    const long long length = textLength();
    const long long location = std::clamp(range.location, 0LL, length);
    m_selection = TextRange { location, std::clamp(range.length, 0LL, length - location) };
}

QString FakeElement::selectedText() const
{
    if (!m_value)
        return {};
    return m_value->mid(static_cast<qsizetype>(m_selection.location), static_cast<qsizetype>(m_selection.length));
}

void FakeElement::replaceSelection(const QString& text)
{
    if (!m_value)
        return;
    m_value->replace(static_cast<qsizetype>(m_selection.location), static_cast<qsizetype>(m_selection.length), text);
    m_selection = TextRange { m_selection.location + text.size(), 0 };
}

void FakeElement::deleteBackward()
{
    if (!m_value)
        return;
    if (m_selection.length == 0) {
        const long long start = graphemeBoundary(*m_value, m_selection.location, -1);
        m_selection = TextRange { start, m_selection.location - start };
    }
    replaceSelection({});
}

void FakeElement::moveCaret(int direction)
{
    if (!m_value)
        return;
    if (m_selection.length > 0) {
        const long long edge = direction < 0 ? m_selection.location : m_selection.location + m_selection.length;
        m_selection = TextRange { edge, 0 };
        return;
    }
    m_selection = TextRange { graphemeBoundary(*m_value, m_selection.location, direction), 0 };
}

void FakeElement::setBoundsForRange(Rect bounds)
{
    m_bounds = [bounds](TextRange) { return std::optional<Rect>(bounds); };
}

std::optional<Rect> FakeElement::boundsForRange(TextRange range) const
{
    if (!m_bounds)
        return std::nullopt;
    return m_bounds(range);
}

void FakeElement::setFailing(AccessibilityCall call, bool failing)
{
    if (failing)
        m_failing.insert(call);
    else
        m_failing.erase(call);
}

void FakeElement::setWriteIgnored(AccessibilityCall call, bool ignored)
{
    if (ignored)
        m_ignored.insert(call);
    else
        m_ignored.erase(call);
}

void FakeElement::clearFailures()
{
    m_failing.clear();
    m_ignored.clear();
    m_selectionSticks = false;
}

} // namespace quorvel::fake
