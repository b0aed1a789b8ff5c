#pragma once

#include "AnswerWatch.h"
#include "AtspiElement.h"
#include "platform/Accessibility.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiEvent AtspiEvent;
typedef struct _AtspiEventListener AtspiEventListener;

namespace quorvel::x11 {

class FocusSearch;

// The accessibility interface over AT-SPI. The focused element is followed through focus
// events, and searched for a slice at a time in a window that becomes active without one.
// The questions map onto AT-SPI's Text, EditableText and Component interfaces, with the
// toolkit's own positions. Calls carry a short timeout and never go into this process,
// whose main thread would have to answer.
class AtspiAccessibility final : public Accessibility {
public:
    // Every call waits at most this long for the application: the main thread, and with it
    // the user's held keys, waits on it. An answering toolkit takes a few milliseconds a
    // call even in a field of ten thousand characters (GTK 4 up to a few tens under load).
    // One call that runs out silences the application for a while (AnswerWatch), so a hung
    // one costs an insertion one or two timeouts, not one for each of its twenty questions.
    static constexpr std::chrono::milliseconds CallTimeout { 50 };

    AtspiAccessibility();
    ~AtspiAccessibility() override;

    // False when no accessibility bus could be reached.
    bool isConnected() const { return m_connected; }
    // The process of the active window (0 when unknown), to tell which application is in front.
    void setActiveProcessProbe(std::function<int64_t()> probe) { m_activeProcess = std::move(probe); }
    // The active window's contents in the X server's pixels, when known.
    void setActiveWindowProbe(std::function<std::optional<Rect>()> probe) { m_activeWindow = std::move(probe); }
    // True while the focused element is a password field of the application in front.
    bool isPasswordFocused() const;

    ElementRef focusedApplication() override;
    bool frontApplicationAnswers() override;
    ElementRef focusedElement(const ElementRef& application) override;
    ElementRef focusedWindow(const ElementRef& application) override;
    Role role(const ElementRef& element) override;
    ElementRef parent(const ElementRef& element) override;
    bool hasText(const ElementRef& element) override;
    std::optional<TextRange> selection(const ElementRef& element) override;
    std::optional<TextSpan> textBefore(const ElementRef& element, long long position, qsizetype length) override;
    std::optional<Rect> boundsOfRange(const ElementRef& element, TextRange range) override;
    std::optional<Rect> frame(const ElementRef& element) override;
    bool selectRange(const ElementRef& element, TextRange range) override;
    bool replaceText(const ElementRef& element, const TextSpan& replaced, const QString& text) override;

private:
    static void onEvent(AtspiEvent* event, void* self);
    void focusChanged(AtspiAccessible* source, bool gained);
    void roleChanged(AtspiAccessible* source);
    void windowActivated(AtspiAccessible* window);
    // One slice of the search begun when a window became active.
    void searchOnIdle();
    void stopSearch();

    // The element when it is an application, or an object, of another process.
    AtspiElement* applicationElement(const ElementRef& element) const;
    AtspiElement* objectElement(const ElementRef& element) const;
    std::shared_ptr<AtspiElement> wrap(AtspiAccessible* object, int64_t pid);
    // `found`: by a search of the window rather than told by an event.
    void track(AtspiAccessible* focused, int64_t pid, bool found);
    void forgetFocus();
    // Whether the element found by a search still says it has the focus.
    bool stillFocused();
    double toolkitScale(AtspiAccessible* object, int64_t pid);
    std::optional<double> measuredScale(AtspiAccessible* object, int64_t pid);
    bool isOwnProcess(int64_t pid) const;
    // The process in front: the active window's, else the tracked focus's.
    int64_t frontProcess() const;

    bool m_connected = false;
    AtspiEventListener* m_listener = nullptr;
    std::function<int64_t()> m_activeProcess;
    std::function<std::optional<Rect>()> m_activeWindow;
    std::map<int64_t, double> m_toolkitScales; // by process
    ToolkitTexts m_toolkitTexts;
    AtspiAccessible* m_focused = nullptr; // owned reference
    AtspiAccessible* m_focusedApplication = nullptr; // m_focused's, once asked; owned
    int64_t m_focusedPid = 0;
    bool m_focusedIsPassword = false;
    bool m_focusFound = false;
    int64_t m_ownPid = 0;
    AnswerWatch m_answers { CallTimeout };
    std::unique_ptr<FocusSearch> m_search; // of the window that became active last
    int m_searchTry = 0;
    QTimer m_searchTimer;
};

} // namespace quorvel::x11
