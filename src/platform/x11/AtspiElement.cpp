#include "AtspiElement.h"

#include "platform/common/QtScreens.h"

#include <algorithm>
#include <atspi/atspi.h>
#include <chrono>

namespace quorvel::x11 {

namespace {
// Frees what AT-SPI hands back, tells whether the call failed, and tells the watch of the
// element's application how long it took.
class Call {
public:
    explicit Call(const AtspiElement& element)
        : m_watch(element.answerWatch())
        , m_pid(element.pid())
        , m_started(std::chrono::steady_clock::now())
    {
    }
    ~Call()
    {
        if (m_watch)
            m_watch->noteCall(m_pid, failed(), std::chrono::steady_clock::now() - m_started);
        g_clear_error(&m_error);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    GError** error() { return &m_error; }
    bool failed() const { return m_error != nullptr; }

private:
    GError* m_error = nullptr;
    AnswerWatch* m_watch;
    int64_t m_pid;
    std::chrono::steady_clock::time_point m_started;
};

// The object's Text interface, released when done.
class TextInterface {
public:
    // None unless `usable`.
    TextInterface(const AtspiElement& element, bool usable)
        : m_element(element)
        , m_text(usable ? atspi_accessible_get_text_iface(element.object()) : nullptr)
    {
    }
    ~TextInterface()
    {
        if (m_text)
            g_object_unref(m_text);
    }
    TextInterface(const TextInterface&) = delete;
    TextInterface& operator=(const TextInterface&) = delete;
    AtspiText* get() const { return m_text; }
    explicit operator bool() const { return m_text != nullptr; }

    // The text between two of the toolkit's positions.
    std::optional<QString> between(long long start, long long end) const;

private:
    const AtspiElement& m_element;
    AtspiText* m_text;
};

QString takeString(gchar* text)
{
    const QString result = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return result;
}

std::optional<QString> TextInterface::between(long long start, long long end) const
{
    Call call(m_element);
    gchar* text = atspi_text_get_text(m_text, gint(start), gint(end), call.error());
    if (call.failed()) {
        g_free(text);
        return std::nullopt;
    }
    return takeString(text);
}

// AT-SPI speaks the toolkit's pixels, which are the screen's unless the toolkit scales
// itself.
Rect inOurPixels(const AtspiRect& rect, double toolkitScale)
{
    const double s = toolkitScale;
    return QtScreens::fromDevicePixels({ rect.x * s, rect.y * s, rect.width * s, rect.height * s });
}

bool isRecent(std::chrono::steady_clock::time_point readAt)
{
    return std::chrono::steady_clock::now() - readAt < AtspiElement::Kept;
}

std::optional<Rect> takeRect(AtspiRect* rect, double toolkitScale)
{
    if (!rect)
        return std::nullopt;
    const Rect result = inOurPixels(*rect, toolkitScale);
    g_free(rect);
    // Toolkits report all zeros for text they cannot place.
    if (result.isZero())
        return std::nullopt;
    return result;
}

// The screen extents of an object's component, when it has one.
std::optional<Rect> componentExtents(const AtspiElement& element, AtspiAccessible* object, double toolkitScale)
{
    AtspiComponent* component = object ? atspi_accessible_get_component_iface(object) : nullptr;
    if (!component)
        return std::nullopt;
    Call call(element);
    AtspiRect* extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, call.error());
    g_object_unref(component);
    if (!extents)
        return std::nullopt;
    const Rect result = inOurPixels(*extents, toolkitScale);
    g_free(extents);
    return result;
}
} // namespace

Role roleFor(int atspiRole, bool singleLine, bool multiLine)
{
    switch (atspiRole) {
    case ATSPI_ROLE_DOCUMENT_WEB:
        return Role::WebArea;
    case ATSPI_ROLE_PASSWORD_TEXT:
        return Role::PasswordField;
    case ATSPI_ROLE_ENTRY:
        return multiLine ? Role::TextArea : Role::TextField;
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_PARAGRAPH:
    case ATSPI_ROLE_TERMINAL:
        return singleLine && !multiLine ? Role::TextField : Role::TextArea;
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
    case ATSPI_ROLE_DIALOG:
        return Role::Window;
    case ATSPI_ROLE_APPLICATION:
        return Role::Application;
    default:
        return Role::Other;
    }
}

AtspiElement::AtspiElement(Kind kind, AtspiAccessible* object, int64_t pid)
    : m_kind(kind)
    , m_object(object ? static_cast<AtspiAccessible*>(g_object_ref(object)) : nullptr)
    , m_pid(pid)
{
}

AtspiElement::~AtspiElement()
{
    if (m_object)
        g_object_unref(m_object);
}

Role AtspiElement::role()
{
    if (m_kind == Kind::Application)
        return Role::Application;
    if (!isAnswering())
        return Role::Other;
    const std::optional<int> role = atspiRole();
    if (!role)
        return Role::Other;
    if (!m_lines && (role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY || role == ATSPI_ROLE_PARAGRAPH)) {
        AtspiStateSet* states = atspi_accessible_get_state_set(m_object);
        m_lines = { states && atspi_state_set_contains(states, ATSPI_STATE_SINGLE_LINE),
            states && atspi_state_set_contains(states, ATSPI_STATE_MULTI_LINE) };
        if (states)
            g_object_unref(states);
    }
    return roleFor(*role, m_lines && m_lines->first, m_lines && m_lines->second);
}

void AtspiElement::noteRole(int atspiRole)
{
    m_role = atspiRole;
    m_lines.reset();
    m_roleReadAt = std::chrono::steady_clock::now();
}

std::optional<int> AtspiElement::atspiRole()
{
    if (m_role && isRecent(m_roleReadAt))
        return m_role;
    m_role.reset();
    Call call(*this);
    const AtspiRole role = atspi_accessible_get_role(m_object, call.error());
    if (call.failed())
        return std::nullopt;
    noteRole(role);
    return role;
}

bool AtspiElement::isPassword()
{
    return m_kind == Kind::Object && isAnswering() && atspiRole() == ATSPI_ROLE_PASSWORD_TEXT;
}

ElementRef AtspiElement::parent()
{
    if (m_kind != Kind::Object || !isAnswering())
        return nullptr;
    Call call(*this);
    AtspiAccessible* parent = atspi_accessible_get_parent(m_object, call.error());
    if (!parent)
        return nullptr;
    Call roleCall(*this);
    const AtspiRole role = atspi_accessible_get_role(parent, roleCall.error());
    auto element = std::make_shared<AtspiElement>(
        role == ATSPI_ROLE_APPLICATION ? Kind::Application : Kind::Object, parent, m_pid);
    element->setToolkitScale(m_toolkitScale);
    element->setAnswerWatch(m_watch);
    element->setKnownToolkits(m_knownToolkits);
    if (!roleCall.failed())
        element->noteRole(role);
    g_object_unref(parent);
    return element;
}

ToolkitText AtspiElement::toolkitText()
{
    if (m_toolkit)
        return *m_toolkit;
    if (m_knownToolkits) {
        if (const auto known = m_knownToolkits->find(m_pid); known != m_knownToolkits->end())
            return *(m_toolkit = known->second);
    }
    // libatspi asks the object itself for its application's toolkit, and Qt answers that
    // only on its root object: asked of a field it fails, so the application is asked.
    Call applicationCall(*this);
    AtspiAccessible* application = atspi_accessible_get_application(m_object, applicationCall.error());
    AtspiAccessible* answering = application ? application : m_object;
    Call nameCall(*this);
    Call versionCall(*this);
    const QString name = takeString(atspi_accessible_get_toolkit_name(answering, nameCall.error()));
    const QString version = takeString(atspi_accessible_get_toolkit_version(answering, versionCall.error()));
    if (application)
        g_object_unref(application);
    const ToolkitText read { textUnitsFor(name, version),
        name.compare(QStringLiteral("GTK"), Qt::CaseInsensitive) == 0 && version.startsWith(QStringLiteral("4.")) };
    // Unknown for now when the application did not answer: asked again next time.
    if (nameCall.failed())
        return read;
    m_toolkit = read;
    if (m_knownToolkits)
        m_knownToolkits->emplace(m_pid, read);
    return read;
}

std::optional<long long> AtspiElement::readCount(AtspiText* text)
{
    Call call(*this);
    const gint count = atspi_text_get_character_count(text, call.error());
    m_count = call.failed() || count < 0 ? std::nullopt : std::optional<long long>(count);
    m_countReadAt = std::chrono::steady_clock::now();
    return m_count;
}

std::optional<long long> AtspiElement::recentCount(AtspiText* text)
{
    return m_count && isRecent(m_countReadAt) ? m_count : readCount(text);
}

bool AtspiElement::hasText()
{
    const TextInterface text(*this, isReadable());
    return text && recentCount(text.get());
}

std::optional<TextRange> AtspiElement::selection()
{
    const TextInterface text(*this, isReadable());
    if (!text)
        return std::nullopt;
    // An application that does not answer is asked nothing more: each question would wait
    // the whole call timeout again.
    Call countCall(*this);
    const gint selections = atspi_text_get_n_selections(text.get(), countCall.error());
    if (countCall.failed())
        return std::nullopt;
    if (selections > 0) {
        Call call(*this);
        if (AtspiRange* range = atspi_text_get_selection(text.get(), 0, call.error())) {
            const long long start = std::min(range->start_offset, range->end_offset);
            const long long end = std::max(range->start_offset, range->end_offset);
            g_free(range);
            return TextRange { start, end - start };
        }
    }
    Call call(*this);
    const gint caret = atspi_text_get_caret_offset(text.get(), call.error());
    if (call.failed() || caret < 0)
        return std::nullopt;
    return TextRange { caret, 0 };
}

// A toolkit counting UTF-16 units is asked one unit more, so that a pair its first unit
// would split is dropped whole; a code point is at least one unit, so `length` of them
// hold enough.
std::optional<TextSpan> AtspiElement::textBefore(long long position, qsizetype length)
{
    const TextInterface text(*this, isReadable());
    const std::optional<long long> count = text ? recentCount(text.get()) : std::nullopt;
    if (!count || position < 0 || length < 0)
        return std::nullopt;
    const TextUnits::Offset unit = units().offset;
    const long long end = std::min(position, *count);
    const long long wanted = std::min<long long>(length, end);
    const long long start = std::max(0LL, end - wanted - (unit == TextUnits::Offset::Utf16 ? 1 : 0));
    const std::optional<QString> read = text.between(start, end);
    if (!read)
        return std::nullopt;
    const QString kept = lastCharacters(*read, length);
    const long long from = end - toToolkitOffset(kept, kept.size(), unit);
    return TextSpan { kept, { from, end - from } };
}

bool AtspiElement::writeRange(long long start, long long end, const QString& replacement)
{
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(m_object);
    if (!editable)
        return false;
    m_count.reset();
    bool done = true;
    if (end > start) {
        Call call(*this);
        done = atspi_editable_text_delete_text(editable, gint(start), gint(end), call.error()) && !call.failed();
    }
    if (done && !replacement.isEmpty()) {
        Call call(*this);
        const QByteArray utf8 = replacement.toUtf8();
        done = atspi_editable_text_insert_text(
                   editable, gint(start), utf8.constData(), insertedLength(replacement, units().length), call.error())
            && !call.failed();
    }
    g_object_unref(editable);
    return done;
}

std::optional<Rect> AtspiElement::boundsOfRange(const TextRange& range)
{
    const TextInterface text(*this, isReadable());
    if (!text || range.location < 0 || range.length < 0)
        return std::nullopt;
    const gint start = gint(range.location);
    const gint end = gint(range.location + range.length);
    std::optional<Rect> rect;
    if (end > start) {
        Call call(*this);
        rect = takeRect(atspi_text_get_range_extents(text.get(), start, end, ATSPI_COORD_TYPE_SCREEN, call.error()),
            m_toolkitScale);
    }
    if (!rect) {
        // A caret: the character after it, or the right edge of the one before it at the end.
        const std::optional<long long> count = recentCount(text.get());
        const bool atEnd = count && start >= *count && start > 0;
        Call call(*this);
        rect = takeRect(atspi_text_get_character_extents(
                            text.get(), atEnd ? start - 1 : start, ATSPI_COORD_TYPE_SCREEN, call.error()),
            m_toolkitScale);
        if (rect && atEnd)
            rect = Rect { rect->maxX(), rect->y, 0, rect->height };
        else if (rect && end <= start)
            rect->width = 0;
    }
    return rect;
}

std::optional<Rect> AtspiElement::frame()
{
    return componentExtents(*this, m_kind == Kind::Object && isAnswering() ? m_object : nullptr, m_toolkitScale);
}

bool AtspiElement::selectRange(const TextRange& range)
{
    const TextInterface text(*this, isReadable());
    const std::optional<long long> count = text ? recentCount(text.get()) : std::nullopt;
    if (!count || range.location < 0 || range.length < 0 || range.location + range.length > *count)
        return false;
    // GTK 4 makes the selection but never answers the request, which then holds the keyboard
    // for the whole call timeout. The text write that follows names its own range.
    if (toolkitText().selectionGoesUnanswered && range.length > 0)
        return true;
    const gint start = gint(range.location);
    const gint end = gint(range.location + range.length);
    Call call(*this);
    gboolean done = FALSE;
    if (start == end) {
        done = atspi_text_set_caret_offset(text.get(), start, call.error());
    } else {
        Call countCall(*this);
        const bool hasSelection = atspi_text_get_n_selections(text.get(), countCall.error()) > 0;
        done = hasSelection ? atspi_text_set_selection(text.get(), 0, start, end, call.error())
                            : atspi_text_add_selection(text.get(), start, end, call.error());
    }
    return !call.failed() && done;
}

// The replaced range is read with a few characters on each side before and after the write:
// the write goes ahead only over the text the caller read there, and holds only when what
// the toolkit kept is that text's surroundings around the replacement. A toolkit that counts
// other units than we think accepts the write and keeps a part of it (half a surrogate pair,
// a lost modifier); a write that timed out may have landed or not: only the text read back
// tells.
bool AtspiElement::replaceText(const TextSpan& replaced, const QString& replacement)
{
    // The length that bounds the write and its check is read afresh.
    const TextInterface text(*this, isReadable());
    const std::optional<long long> count = text ? readCount(text.get()) : std::nullopt;
    const long long start = replaced.range.location;
    const long long end = start + replaced.range.length;
    if (!count || start < 0 || end < start || end > *count)
        return false;
    const TextUnits::Offset unit = units().offset;
    const long long from = std::max(0LL, start - CheckedAround);
    const long long to = std::min(*count, end + CheckedAround);
    const std::optional<QString> around = text.between(from, to);
    if (!around)
        return false;
    const qsizetype replacedAt = qsizetype(fromToolkitOffset(*around, start - from, unit));
    const qsizetype replacedEnd = qsizetype(fromToolkitOffset(*around, end - from, unit));
    if (around->mid(replacedAt, replacedEnd - replacedAt) != replaced.text)
        return false;
    const QString before = around->left(replacedAt);
    const QString after = around->mid(replacedEnd);

    writeRange(start, end, replacement);
    const std::optional<long long> countAfter = readCount(text.get());
    const long long grown = countAfter ? *countAfter - *count : 0;
    const std::optional<QString> written = countAfter ? text.between(from, to + grown) : std::nullopt;
    const long long writtenEnd = end + grown;
    if (written != before + replacement + after) {
        // Put the replaced text back, so that the caller's fallback finds the field as it was.
        if (written && written != around && written->startsWith(before) && written->endsWith(after)
            && writtenEnd >= start)
            writeRange(start, writtenEnd, replaced.text);
        return false;
    }
    // The caret goes after the new text, where typing continues.
    Call call(*this);
    atspi_text_set_caret_offset(text.get(), gint(writtenEnd), call.error());
    return true;
}

} // namespace quorvel::x11
