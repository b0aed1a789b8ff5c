#include "AtspiAccessibility.h"

#include "AtspiElement.h"
#include "AtspiTree.h"
#include "FocusSearch.h"

#include <atspi/atspi.h>
#include <cmath>
#include <csignal>
#include <string_view>
#include <unistd.h>

namespace quorvel::x11 {

namespace {
// A search for the focused element when no focus event told us: bounded, because each step
// is a call into the application.
constexpr int MaximumSearchedNodes = 400;
// A window that becomes active is searched for its focus unless a focus event comes first.
// GTK 4 fills a new window's tree a moment after activating it, so a search that finds
// nothing is tried again, later. Each goes a slice at a time: keys are handled between.
constexpr std::chrono::milliseconds SearchDelays[]
    = { std::chrono::milliseconds(100), std::chrono::milliseconds(300), std::chrono::milliseconds(900) };
constexpr std::chrono::milliseconds SearchSlice { 3 };

// The focus, the role changes that turn a focused field into a password field, and the
// windows that become active (GTK 4 tells no focus for the field a new window starts in).
// All window events: the bus rule for "window:activate" names the signal "Activate", and
// GTK 4 sends "activate".
constexpr const char* ListenedEvents[]
    = { "object:state-changed:focused", "object:property-change:accessible-role", "window:" };

bool isPasswordRole(AtspiAccessible* object)
{
    GError* error = nullptr;
    const bool password = atspi_accessible_get_role(object, &error) == ATSPI_ROLE_PASSWORD_TEXT;
    g_clear_error(&error);
    return password;
}

AtspiElement* atspiElement(const ElementRef& element)
{
    return dynamic_cast<AtspiElement*>(element.get());
}
} // namespace

AtspiAccessibility::AtspiAccessibility()
    : m_ownPid(getpid())
{
    const int status = atspi_init();
    m_connected = status == 0 || status == 1;
    if (!m_connected)
        return;
    const int timeout = static_cast<int>(CallTimeout.count());
    atspi_set_timeout(timeout, timeout);
    m_searchTimer.setSingleShot(true);
    QObject::connect(&m_searchTimer, &QTimer::timeout, &m_searchTimer, [this] { searchOnIdle(); });
    m_listener = atspi_event_listener_new([](AtspiEvent* event, void* self) { onEvent(event, self); }, this, nullptr);
    for (const char* event : ListenedEvents) {
        GError* error = nullptr;
        atspi_event_listener_register(m_listener, event, &error);
        g_clear_error(&error);
    }
}

AtspiAccessibility::~AtspiAccessibility()
{
    if (m_listener) {
        for (const char* event : ListenedEvents) {
            GError* error = nullptr;
            atspi_event_listener_deregister(m_listener, event, &error);
            g_clear_error(&error);
        }
        g_object_unref(m_listener);
    }
    forgetFocus();
}

void AtspiAccessibility::onEvent(AtspiEvent* event, void* self)
{
    auto* accessibility = static_cast<AtspiAccessibility*>(self);
    if (event && event->source && event->type) {
        const std::string_view type = event->type;
        if (type.starts_with("object:property-change"))
            accessibility->roleChanged(event->source);
        else if (type == "window:activate")
            accessibility->windowActivated(event->source);
        else if (type.starts_with("object:state-changed"))
            accessibility->focusChanged(event->source, event->detail1 != 0);
    }
    if (event)
        g_boxed_free(ATSPI_TYPE_EVENT, event);
}

// A page script may turn the focused input into a password field.
void AtspiAccessibility::roleChanged(AtspiAccessible* source)
{
    if (source == m_focused)
        m_focusedIsPassword = isPasswordRole(source);
}

void AtspiAccessibility::focusChanged(AtspiAccessible* source, bool gained)
{
    // A lost focus is not followed: our own keyboard grab makes windows lose and regain it
    // for a moment, and a real move of the focus brings a gain elsewhere.
    if (!gained)
        return;
    const int64_t pid = processOf(source);
    if (isOwnProcess(pid))
        return;
    stopSearch();
    track(source, pid, false);
}

void AtspiAccessibility::windowActivated(AtspiAccessible* window)
{
    const int64_t pid = processOf(window);
    if (isOwnProcess(pid) || m_answers.isSilent(pid))
        return;
    m_search = std::make_unique<FocusSearch>(window, pid, MaximumSearchedNodes);
    m_searchTry = 0;
    m_searchTimer.start(SearchDelays[0]);
}

void AtspiAccessibility::searchOnIdle()
{
    if (!m_search)
        return;
    const int64_t pid = m_search->pid();
    // Known already: told by an event before the activation, or found before a grab of ours
    // took the activation away for a moment.
    if (m_answers.isSilent(pid) || (m_focused && m_focusedPid == pid && stillFocused())) {
        stopSearch();
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    const FocusSearch::Status status = m_search->advance(started + SearchSlice);
    // A slow answer ends the search, which a question would make again: an application busy
    // for a moment (Emacs starting) is not silenced for it, nor held up by more calls.
    const bool slow = std::chrono::steady_clock::now() - started >= CallTimeout / 2;
    if (status == FocusSearch::Status::Found) {
        track(m_search->found(), pid, true);
        stopSearch();
    } else if (slow) {
        stopSearch();
    } else if (status == FocusSearch::Status::Searching) {
        m_searchTimer.start(0);
    } else if (++m_searchTry < int(std::size(SearchDelays))) {
        m_search = std::make_unique<FocusSearch>(m_search->window(), pid, MaximumSearchedNodes);
        m_searchTimer.start(SearchDelays[m_searchTry]);
    } else {
        stopSearch();
    }
}

void AtspiAccessibility::stopSearch()
{
    m_searchTimer.stop();
    m_search.reset();
}

bool AtspiAccessibility::isPasswordFocused() const
{
    if (!m_focusedIsPassword)
        return false;
    // A window manager may leave the active window pointing at a window that is gone, and
    // without one nothing tells which window is active: the field also needs its application
    // alive.
    const int64_t active = m_activeProcess ? m_activeProcess() : 0;
    return (active == 0 || active == m_focusedPid) && ::kill(static_cast<pid_t>(m_focusedPid), 0) == 0;
}

bool AtspiAccessibility::isOwnProcess(int64_t pid) const
{
    return pid == 0 || pid == m_ownPid;
}

// An application that does not answer is not asked: the element stands for an object.
std::shared_ptr<AtspiElement> AtspiAccessibility::wrap(AtspiAccessible* object, int64_t pid)
{
    std::optional<AtspiRole> role;
    if (!m_answers.isSilent(pid)) {
        const auto started = std::chrono::steady_clock::now();
        GError* error = nullptr;
        role = atspi_accessible_get_role(object, &error);
        m_answers.noteCall(pid, error != nullptr, std::chrono::steady_clock::now() - started);
        if (error)
            role.reset();
        g_clear_error(&error);
    }
    auto element = std::make_shared<AtspiElement>(
        role == ATSPI_ROLE_APPLICATION ? AtspiElement::Kind::Application : AtspiElement::Kind::Object, object, pid);
    element->setToolkitScale(toolkitScale(object, pid));
    element->setAnswerWatch(&m_answers);
    element->setKnownToolkits(&m_toolkitTexts);
    if (role)
        element->noteRole(*role);
    return element;
}

double AtspiAccessibility::toolkitScale(AtspiAccessible* object, int64_t pid)
{
    if (const auto known = m_toolkitScales.find(pid); known != m_toolkitScales.end())
        return known->second;
    const std::optional<double> scale = measuredScale(object, pid);
    if (!scale)
        return 1;
    m_toolkitScales.emplace(pid, *scale);
    return *scale;
}

// A toolkit that scales itself reports its rectangles in its own pixels: its window beside
// the same window as the X server shows it gives the factor. Measured once per application,
// while one of its windows is the active one; none while that cannot be told.
std::optional<double> AtspiAccessibility::measuredScale(AtspiAccessible* object, int64_t pid)
{
    const std::optional<Rect> shown = m_activeWindow ? m_activeWindow() : std::nullopt;
    if (!shown || !m_activeProcess || m_activeProcess() != pid)
        return std::nullopt;
    GError* error = nullptr;
    AtspiAccessible* application = atspi_accessible_get_application(object, &error);
    g_clear_error(&error);
    AtspiAccessible* window = application ? activeWindowOf(application) : nullptr;
    AtspiComponent* component = window ? atspi_accessible_get_component_iface(window) : nullptr;
    AtspiRect* reported = component ? atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error) : nullptr;
    g_clear_error(&error);
    for (gpointer held : { gpointer(component), gpointer(window), gpointer(application) })
        if (held)
            g_object_unref(held);
    if (!reported)
        return std::nullopt;
    const double width = reported->width;
    g_free(reported);
    if (width <= 0)
        return std::nullopt;
    // Toolkits scale by whole or quarter steps; a frame a few pixels wider than the window
    // is the window manager's border, not a scale.
    const double scale = std::round(shown->width / width * 4) / 4;
    return scale >= 1.25 && scale <= 4 ? scale : 1.0;
}

ElementRef AtspiAccessibility::focusedApplication()
{
    if (!m_connected)
        return nullptr;
    const int64_t pid = frontProcess();
    if (isOwnProcess(pid))
        return nullptr;
    const bool silent = m_answers.isSilent(pid);
    AtspiAccessible* application = nullptr;
    // Asked once per tracked focus: each ask is a round trip (10-60 ms into GTK 4), and the
    // insertion asks several times.
    if (m_focused && pid == m_focusedPid && !m_focusedApplication && !silent) {
        GError* error = nullptr;
        m_focusedApplication = atspi_accessible_get_application(m_focused, &error);
        g_clear_error(&error);
    }
    if (m_focusedApplication && pid == m_focusedPid)
        application = static_cast<AtspiAccessible*>(g_object_ref(m_focusedApplication));
    if (!application && !silent)
        application = applicationOfProcess(pid);
    if (!application)
        return nullptr;
    auto element = std::make_shared<AtspiElement>(AtspiElement::Kind::Application, application, pid);
    element->setAnswerWatch(&m_answers);
    element->setKnownToolkits(&m_toolkitTexts);
    g_object_unref(application);
    return element;
}

// The tracked focus tells the application unless another one's window is in front.
int64_t AtspiAccessibility::frontProcess() const
{
    const int64_t active = m_activeProcess ? m_activeProcess() : 0;
    return active != 0 ? active : m_focusedPid;
}

bool AtspiAccessibility::frontApplicationAnswers()
{
    const int64_t pid = frontProcess();
    return isOwnProcess(pid) || !m_answers.isSilent(pid);
}

ElementRef AtspiAccessibility::focusedElement(const ElementRef& element)
{
    AtspiElement* found = applicationElement(element);
    if (!found || !found->isAnswering())
        return nullptr;
    const AtspiElement& application = *found;
    // An element found by a search stands for the focus only while it says it has it: no
    // event may come when the focus moves on. Where no window is active it is kept: GTK 4
    // calls its field unfocused then too, and a search there takes a tenth of a second and
    // finds nothing.
    if (m_focused && m_focusedPid == application.pid() && m_focusFound && !stillFocused()
        && hasActiveWindow(application.object()))
        forgetFocus();
    if (m_focused && m_focusedPid == application.pid())
        return wrap(m_focused, m_focusedPid);
    if (m_answers.isSilent(application.pid()))
        return nullptr;
    // A search begun when the window became active goes on from where it is.
    std::unique_ptr<FocusSearch> search;
    if (m_search && m_search->pid() == application.pid())
        search = std::exchange(m_search, nullptr);
    stopSearch();
    if (!search) {
        AtspiAccessible* window = activeWindowOf(application.object());
        if (!window)
            return nullptr;
        search = std::make_unique<FocusSearch>(window, application.pid(), MaximumSearchedNodes);
        g_object_unref(window);
    }
    if (search->advance(std::chrono::steady_clock::time_point::max()) != FocusSearch::Status::Found)
        return nullptr;
    AtspiAccessible* focused = search->found();
    // Kept as the focus until an event says otherwise: a search through a large window
    // (GTK 4's, before its first focus event) takes a tenth of a second, every time.
    track(focused, application.pid(), true);
    return wrap(focused, application.pid());
}

// A state set comes without an error: one that took most of the timeout went unanswered.
bool AtspiAccessibility::stillFocused()
{
    const auto started = std::chrono::steady_clock::now();
    const bool focused = hasState(m_focused, ATSPI_STATE_FOCUSED);
    const auto took = std::chrono::steady_clock::now() - started;
    m_answers.noteCall(m_focusedPid, took >= CallTimeout * 3 / 4, took);
    // Unknown while the application is silent: the focus is kept.
    return focused || m_answers.isSilent(m_focusedPid);
}

void AtspiAccessibility::track(AtspiAccessible* focused, int64_t pid, bool found)
{
    // Taken before the old one goes: the two may be the same object.
    auto* kept = static_cast<AtspiAccessible*>(g_object_ref(focused));
    forgetFocus();
    m_focused = kept;
    m_focusedPid = pid;
    m_focusFound = found;
    m_focusedIsPassword = isPasswordRole(focused);
}

void AtspiAccessibility::forgetFocus()
{
    if (m_focused)
        g_object_unref(m_focused);
    if (m_focusedApplication)
        g_object_unref(m_focusedApplication);
    m_focused = nullptr;
    m_focusedApplication = nullptr;
    m_focusedPid = 0;
    m_focusFound = false;
    m_focusedIsPassword = false;
}

ElementRef AtspiAccessibility::focusedWindow(const ElementRef& element)
{
    AtspiElement* application = applicationElement(element);
    AtspiAccessible* window
        = application && application->isAnswering() ? activeWindowOf(application->object()) : nullptr;
    if (!window)
        return nullptr;
    auto wrapped = std::make_shared<AtspiElement>(AtspiElement::Kind::Object, window, application->pid());
    wrapped->setToolkitScale(toolkitScale(window, application->pid()));
    wrapped->setAnswerWatch(&m_answers);
    wrapped->setKnownToolkits(&m_toolkitTexts);
    g_object_unref(window);
    return wrapped;
}

AtspiElement* AtspiAccessibility::applicationElement(const ElementRef& element) const
{
    AtspiElement* target = atspiElement(element);
    const bool usable = target && m_connected && target->kind() == AtspiElement::Kind::Application;
    return usable && !isOwnProcess(target->pid()) ? target : nullptr;
}

AtspiElement* AtspiAccessibility::objectElement(const ElementRef& element) const
{
    AtspiElement* target = atspiElement(element);
    const bool usable = target && m_connected && target->kind() == AtspiElement::Kind::Object;
    return usable && !isOwnProcess(target->pid()) ? target : nullptr;
}

Role AtspiAccessibility::role(const ElementRef& element)
{
    if (applicationElement(element))
        return Role::Application;
    AtspiElement* target = objectElement(element);
    return target ? target->role() : Role::Other;
}

ElementRef AtspiAccessibility::parent(const ElementRef& element)
{
    AtspiElement* target = objectElement(element);
    return target ? target->parent() : nullptr;
}

bool AtspiAccessibility::hasText(const ElementRef& element)
{
    AtspiElement* target = objectElement(element);
    return target && target->hasText();
}

std::optional<TextSpan> AtspiAccessibility::textBefore(const ElementRef& element, long long position, qsizetype length)
{
    AtspiElement* target = objectElement(element);
    return target ? target->textBefore(position, length) : std::nullopt;
}

std::optional<TextRange> AtspiAccessibility::selection(const ElementRef& element)
{
    AtspiElement* target = objectElement(element);
    return target ? target->selection() : std::nullopt;
}

std::optional<Rect> AtspiAccessibility::boundsOfRange(const ElementRef& element, TextRange range)
{
    AtspiElement* target = objectElement(element);
    return target ? target->boundsOfRange(range) : std::nullopt;
}

std::optional<Rect> AtspiAccessibility::frame(const ElementRef& element)
{
    AtspiElement* target = objectElement(element);
    return target ? target->frame() : std::nullopt;
}

// A password field is never written, whatever is asked.
bool AtspiAccessibility::selectRange(const ElementRef& element, TextRange range)
{
    AtspiElement* target = objectElement(element);
    return target && !target->isPassword() && target->selectRange(range);
}

bool AtspiAccessibility::replaceText(const ElementRef& element, const TextSpan& replaced, const QString& text)
{
    AtspiElement* target = objectElement(element);
    return target && !target->isPassword() && target->replaceText(replaced, text);
}

} // namespace quorvel::x11
