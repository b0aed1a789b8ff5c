#include "FakeAccessibility.h"

#include "FakePermissions.h"
#include "FakeWorkspace.h"

#include <algorithm>

namespace quorvel::fake {

namespace {
bool isInside(TextRange range, long long length)
{
    return range.location >= 0 && range.length >= 0 && range.location + range.length <= length;
}
} // namespace

FakeAccessibility::FakeAccessibility(FakeWorkspace& workspace, FakePermissions& permissions)
    : m_workspace(workspace)
    , m_permissions(permissions)
{
}

ElementRef FakeAccessibility::focusedApplication()
{
    ++m_readCount;
    const auto& frontmost = m_workspace.frontmost();
    if (!m_permissions.accessibilityGranted() || !frontmost)
        return nullptr;
    return frontmost->element();
}

bool FakeAccessibility::frontApplicationAnswers()
{
    const auto& frontmost = m_workspace.frontmost();
    return !frontmost || frontmost->answers;
}

ElementRef FakeAccessibility::focusedElement(const ElementRef& application)
{
    ++m_readCount;
    const auto found
        = m_permissions.accessibilityGranted() ? m_workspace.applicationOfElement(application.get()) : nullptr;
    return found && found->element() == application && found->answers ? found->focusedElement() : nullptr;
}

ElementRef FakeAccessibility::focusedWindow(const ElementRef& application)
{
    ++m_readCount;
    const auto found
        = m_permissions.accessibilityGranted() ? m_workspace.applicationOfElement(application.get()) : nullptr;
    return found && found->element() == application && found->answers ? found->focusedWindow() : nullptr;
}

Role FakeAccessibility::role(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Role);
    return fake ? fake->role() : Role::Other;
}

ElementRef FakeAccessibility::parent(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Parent);
    return fake ? fake->parent() : nullptr;
}

// A password field offers no text at all, as AT-SPI's do.
bool FakeAccessibility::hasText(const ElementRef& element)
{
    return readableText(element, AccessibilityCall::Text) != nullptr;
}

std::optional<TextRange> FakeAccessibility::selection(const ElementRef& element)
{
    const FakeElement* fake = readableText(element, AccessibilityCall::Selection);
    if (!fake)
        return std::nullopt;
    const TextRange selected = fake->selectedRange();
    const long long start = fake->toPosition(selected.location);
    return TextRange { start, fake->toPosition(selected.location + selected.length) - start };
}

std::optional<TextSpan> FakeAccessibility::textBefore(const ElementRef& element, long long position, qsizetype length)
{
    const FakeElement* fake = readableText(element, AccessibilityCall::Text);
    if (!fake || position < 0)
        return std::nullopt;
    const long long end = fake->fromPosition(position);
    const long long start = std::max(0LL, end - static_cast<long long>(std::max<qsizetype>(length, 0)));
    QString text = fake->value().mid(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start));
    // Whole characters: never the second half of a pair alone.
    if (!text.isEmpty() && text.front().isLowSurrogate())
        text.remove(0, 1);
    m_textUnitsRead += text.size();
    const long long from = fake->toPosition(end - text.size());
    return TextSpan { text, { from, fake->toPosition(end) - from } };
}

std::optional<Rect> FakeAccessibility::boundsOfRange(const ElementRef& element, TextRange range)
{
    const FakeElement* fake = readable(element, AccessibilityCall::BoundsOfRange);
    if (!fake || fake->isSecure() || (fake->hasText() && !isInside(range, fake->toPosition(fake->value().size()))))
        return std::nullopt;
    if (!fake->hasText())
        return fake->boundsForRange(range);
    const long long start = fake->fromPosition(range.location);
    return fake->boundsForRange({ start, fake->fromPosition(range.location + range.length) - start });
}

std::optional<Rect> FakeAccessibility::frame(const ElementRef& element)
{
    const FakeElement* fake = readable(element, AccessibilityCall::Frame);
    return fake ? std::optional<Rect>(fake->frame()) : std::nullopt;
}

bool FakeAccessibility::selectRange(const ElementRef& element, TextRange range)
{
    const AccessibilityWrite write { element, AccessibilityCall::SelectRange, range, {}, false };
    FakeElement* fake = writable(write);
    if (!fake || !isInside(range, fake->toPosition(fake->value().size())))
        return record(write);
    if (!fake->isWriteIgnored(write.call) && !fake->selectionSticks()) {
        const long long start = fake->fromPosition(range.location);
        fake->setSelectedRange({ start, fake->fromPosition(range.location + range.length) - start });
    }
    return record({ element, write.call, range, {}, true });
}

// Writes only over the text that was read there; a write the element dropped reads back
// unchanged, and is refused.
bool FakeAccessibility::replaceText(const ElementRef& element, const TextSpan& replaced, const QString& text)
{
    AccessibilityWrite write { element, AccessibilityCall::ReplaceText, replaced.range, text, false };
    FakeElement* fake = writable(write);
    if (!fake || !isInside(replaced.range, fake->toPosition(fake->value().size())))
        return record(write);
    const long long start = fake->fromPosition(replaced.range.location);
    const TextRange range { start, fake->fromPosition(replaced.range.location + replaced.range.length) - start };
    if (fake->value().mid(static_cast<qsizetype>(range.location), static_cast<qsizetype>(range.length)) != replaced.text
        || fake->isWriteIgnored(write.call))
        return record(write);
    fake->setSelectedRange(range);
    fake->replaceSelection(text);
    write.accepted = true;
    return record(write);
}

FakeElement* FakeAccessibility::readableText(const ElementRef& element, AccessibilityCall call)
{
    FakeElement* fake = readable(element, call);
    return fake && fake->hasText() && !fake->isSecure() ? fake : nullptr;
}

FakeElement* FakeAccessibility::readable(const ElementRef& element, AccessibilityCall call)
{
    ++m_readCount;
    auto* fake = dynamic_cast<FakeElement*>(element.get());
    if (!m_permissions.accessibilityGranted() || !fake || fake->isFailing(call))
        return nullptr;
    return fake;
}

// Password fields are never written, as AT-SPI's backend refuses them.
FakeElement* FakeAccessibility::writable(const AccessibilityWrite& write)
{
    auto* fake = dynamic_cast<FakeElement*>(write.element.get());
    if (!m_permissions.accessibilityGranted() || !fake || fake->isFailing(write.call))
        return nullptr;
    return fake->hasText() && !fake->isSecure() ? fake : nullptr;
}

bool FakeAccessibility::record(AccessibilityWrite write)
{
    const bool accepted = write.accepted;
    m_writes.push_back(std::move(write));
    return accepted;
}

} // namespace quorvel::fake
