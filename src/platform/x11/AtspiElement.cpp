#include "AtspiElement.h"

#include "platform/common/QtScreens.h"

#include <algorithm>
#include <atspi/atspi.h>

namespace quorvel::x11 {

namespace {
// Frees what AT-SPI hands back, and tells whether the call failed.
class Call {
public:
    Call() = default;
    ~Call() { g_clear_error(&m_error); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    GError** error() { return &m_error; }
    bool failed() const { return m_error != nullptr; }

private:
    GError* m_error = nullptr;
};

QString takeString(gchar* text)
{
    const QString result = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return result;
}

// AT-SPI speaks the toolkit's pixels, which are the screen's unless the toolkit scales
// itself.
Rect inOurPixels(const AtspiRect& rect, double toolkitScale)
{
    const double s = toolkitScale;
    return QtScreens::fromDevicePixels({ rect.x * s, rect.y * s, rect.width * s, rect.height * s });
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
std::optional<Rect> componentExtents(AtspiAccessible* object, double toolkitScale)
{
    AtspiComponent* component = object ? atspi_accessible_get_component_iface(object) : nullptr;
    if (!component)
        return std::nullopt;
    Call call;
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
    Call call;
    const AtspiRole role = atspi_accessible_get_role(m_object, call.error());
    if (call.failed())
        return Role::Other;
    bool single = false;
    bool multi = false;
    if (role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY || role == ATSPI_ROLE_PARAGRAPH) {
        AtspiStateSet* states = atspi_accessible_get_state_set(m_object);
        single = states && atspi_state_set_contains(states, ATSPI_STATE_SINGLE_LINE);
        multi = states && atspi_state_set_contains(states, ATSPI_STATE_MULTI_LINE);
        if (states)
            g_object_unref(states);
    }
    return roleFor(role, single, multi);
}

bool AtspiElement::isPassword()
{
    Call call;
    return m_kind == Kind::Object && atspi_accessible_get_role(m_object, call.error()) == ATSPI_ROLE_PASSWORD_TEXT;
}

ElementRef AtspiElement::parent()
{
    if (m_kind != Kind::Object)
        return nullptr;
    Call call;
    AtspiAccessible* parent = atspi_accessible_get_parent(m_object, call.error());
    if (!parent)
        return nullptr;
    Call roleCall;
    const bool isApplication = atspi_accessible_get_role(parent, roleCall.error()) == ATSPI_ROLE_APPLICATION;
    auto element = std::make_shared<AtspiElement>(isApplication ? Kind::Application : Kind::Object, parent, m_pid);
    element->setToolkitScale(m_toolkitScale);
    g_object_unref(parent);
    return element;
}

TextUnits AtspiElement::units()
{
    if (m_units)
        return *m_units;
    // libatspi asks the object itself for its application's toolkit, and Qt answers that
    // only on its root object: asked of a field it fails, so the application is asked.
    Call applicationCall;
    AtspiAccessible* application = atspi_accessible_get_application(m_object, applicationCall.error());
    AtspiAccessible* answering = application ? application : m_object;
    Call nameCall;
    Call versionCall;
    const QString name = takeString(atspi_accessible_get_toolkit_name(answering, nameCall.error()));
    const QString version = takeString(atspi_accessible_get_toolkit_version(answering, versionCall.error()));
    if (application)
        g_object_unref(application);
    m_units = textUnitsFor(name, version);
    m_selectionGoesUnanswered
        = name.compare(QStringLiteral("GTK"), Qt::CaseInsensitive) == 0 && version.startsWith(QStringLiteral("4."));
    return *m_units;
}

bool AtspiElement::replaceRange(const QString& contents, const TextRange& range, const QString& replacement)
{
    m_text.reset();
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(m_object);
    if (!editable)
        return false;
    const TextUnits units = this->units();
    const gint start = gint(toToolkitOffset(contents, range.location, units.offset));
    const gint end = gint(toToolkitOffset(contents, range.location + range.length, units.offset));
    bool done = true;
    if (end > start) {
        Call call;
        done = atspi_editable_text_delete_text(editable, start, end, call.error()) && !call.failed();
    }
    if (done && !replacement.isEmpty()) {
        Call call;
        const QByteArray utf8 = replacement.toUtf8();
        done = atspi_editable_text_insert_text(
                   editable, start, utf8.constData(), insertedLength(replacement, units.length), call.error())
            && !call.failed();
    }
    g_object_unref(editable);
    return done;
}

// A text read a moment ago still holds: while an insertion asks its questions the user's keys
// are held, and our own writes drop it. The moment is shorter than the wait before an
// insertion looks again for a shortcode not yet arrived.
std::optional<QString> AtspiElement::text()
{
    if (m_kind != Kind::Object || isPassword())
        return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    if (m_text && now - m_textReadAt < TextKeptFor)
        return m_text;
    m_text = readText();
    m_textReadAt = now;
    return m_text;
}

std::optional<QString> AtspiElement::readText()
{
    AtspiText* text = atspi_accessible_get_text_iface(m_object);
    if (!text)
        return std::nullopt;
    Call call;
    gchar* contents = atspi_text_get_text(text, 0, -1, call.error());
    g_object_unref(text);
    if (call.failed()) {
        g_free(contents);
        return std::nullopt;
    }
    return takeString(contents);
}

std::optional<TextRange> AtspiElement::currentRange(const QString& contents)
{
    AtspiText* text = atspi_accessible_get_text_iface(m_object);
    if (!text)
        return std::nullopt;
    const TextUnits::Offset unit = units().offset;
    std::optional<TextRange> result;
    Call countCall;
    if (atspi_text_get_n_selections(text, countCall.error()) > 0) {
        Call call;
        AtspiRange* range = atspi_text_get_selection(text, 0, call.error());
        if (range) {
            const long long start = fromToolkitOffset(contents, std::min(range->start_offset, range->end_offset), unit);
            const long long end = fromToolkitOffset(contents, std::max(range->start_offset, range->end_offset), unit);
            result = TextRange { start, end - start };
            g_free(range);
        }
    }
    if (!result) {
        Call call;
        const gint caret = atspi_text_get_caret_offset(text, call.error());
        if (!call.failed() && caret >= 0)
            result = TextRange { fromToolkitOffset(contents, caret, unit), 0 };
    }
    g_object_unref(text);
    return result;
}

std::optional<TextRange> AtspiElement::selection()
{
    std::optional<QString> contents = text();
    return contents ? currentRange(*contents) : std::nullopt;
}

std::optional<Rect> AtspiElement::boundsOfRange(const TextRange& range)
{
    std::optional<QString> contents = text();
    AtspiText* text = contents ? atspi_accessible_get_text_iface(m_object) : nullptr;
    if (!text)
        return std::nullopt;
    const TextUnits::Offset unit = units().offset;
    const gint start = gint(toToolkitOffset(*contents, range.location, unit));
    const gint end = gint(toToolkitOffset(*contents, range.location + range.length, unit));
    std::optional<Rect> rect;
    if (end > start) {
        Call call;
        rect = takeRect(
            atspi_text_get_range_extents(text, start, end, ATSPI_COORD_TYPE_SCREEN, call.error()), m_toolkitScale);
    }
    if (!rect) {
        // A caret: the character after it, or the right edge of the one before it at the end.
        const gint characters = gint(toToolkitOffset(*contents, contents->size(), unit));
        const bool atEnd = start >= characters && start > 0;
        Call call;
        rect = takeRect(
            atspi_text_get_character_extents(text, atEnd ? start - 1 : start, ATSPI_COORD_TYPE_SCREEN, call.error()),
            m_toolkitScale);
        if (rect && atEnd)
            rect = Rect { rect->maxX(), rect->y, 0, rect->height };
        else if (rect && end <= start)
            rect->width = 0;
    }
    g_object_unref(text);
    return rect;
}

std::optional<Rect> AtspiElement::frame()
{
    return componentExtents(m_kind == Kind::Object ? m_object : nullptr, m_toolkitScale);
}

bool AtspiElement::selectRange(const TextRange& range)
{
    std::optional<QString> contents = text();
    AtspiText* text = contents ? atspi_accessible_get_text_iface(m_object) : nullptr;
    if (!text || range.location < 0 || range.length < 0 || range.location + range.length > contents->size()) {
        if (text)
            g_object_unref(text);
        return false;
    }
    const TextUnits::Offset unit = units().offset;
    // GTK 4 makes the selection but never answers the request, which then holds the keyboard
    // for the whole call timeout. The range is only needed by the text write that follows,
    // which names its own offsets.
    if (m_selectionGoesUnanswered && range.length > 0) {
        g_object_unref(text);
        m_setRange = range;
        return true;
    }
    const gint start = gint(toToolkitOffset(*contents, range.location, unit));
    const gint end = gint(toToolkitOffset(*contents, range.location + range.length, unit));
    Call call;
    gboolean done = FALSE;
    if (start == end) {
        done = atspi_text_set_caret_offset(text, start, call.error());
    } else {
        Call countCall;
        const bool hasSelection = atspi_text_get_n_selections(text, countCall.error()) > 0;
        done = hasSelection ? atspi_text_set_selection(text, 0, start, end, call.error())
                            : atspi_text_add_selection(text, start, end, call.error());
    }
    g_object_unref(text);
    if (call.failed() || !done)
        return false;
    m_setRange = range;
    return true;
}

bool AtspiElement::replaceSelection(const QString& replacement)
{
    std::optional<QString> contents = text();
    if (!contents)
        return false;
    std::optional<TextRange> range = m_setRange ? m_setRange : currentRange(*contents);
    m_setRange.reset();
    if (!range || range->location + range->length > contents->size())
        return false;
    if (!replaceRange(*contents, *range, replacement))
        return false;
    // A toolkit that counts in other units than we think accepts the write and keeps a part
    // of it (half a surrogate pair, a lost modifier): only the text read back tells.
    const QString before = contents->left(range->location);
    const QString after = contents->mid(range->location + range->length);
    const std::optional<QString> written = text();
    if (written != before + replacement + after) {
        // Put the replaced text back, so that the caller's fallback finds the field as it was.
        if (written && written->startsWith(before) && written->endsWith(after)
            && written->size() >= before.size() + after.size()) {
            const TextRange kept { before.size(), written->size() - before.size() - after.size() };
            replaceRange(*written, kept, contents->mid(range->location, range->length));
        }
        return false;
    }
    // The caret goes after the new text, where typing continues.
    if (AtspiText* text = atspi_accessible_get_text_iface(m_object)) {
        Call call;
        atspi_text_set_caret_offset(
            text, gint(toToolkitOffset(*written, before.size() + replacement.size(), units().offset)), call.error());
        g_object_unref(text);
    }
    return true;
}

} // namespace quorvel::x11
