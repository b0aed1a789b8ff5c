#pragma once

#include "base/Lifetime.h"
#include "platform/AccessibleElement.h"
#include "platform/InputChannel.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvel {

class AccessibilityHelper;
class Clock;
class EventTap;
class Pasteboard;
class PasteHelper;
class Scheduler;
class Workspace;

// What the user typed for one expansion: the trigger character and the shortcode after it.
struct TypedShortcode {
    QString trigger;
    QString query;
    int64_t confirmingKey = 0; // withheld from the field: passed on when nothing is inserted
};

// Removes what the user typed for an expansion and puts the snippet's text in its place:
// directly through the accessibility interface where it can, by Backspaces and a paste
// otherwise. The template variables are filled in once, before anything changes.
//
// Direct insertion never deletes what the user did not type: it first reads the text
// before the caret and replaces only when the typed shortcode stands there. Keys reach the
// application after the handler, and on a real desktop asynchronously, so when the text is
// not there yet it looks again a few times within about 50 ms, then gives up and inserts
// nothing. A trigger character that confirmed the entry is not withheld: direct insertion
// therefore waits for it to arrive and replaces it together with the shortcode. When the
// application refuses the new text after the selection has been moved, the selection is
// put back at the caret before the paste path runs, so its Backspaces meet the typed text.
//
// Nothing is ever written while a password field has the focus. Whenever nothing is
// inserted, a confirming key that was withheld goes on to the field, except into an
// application that does not answer the accessibility interface (it is hung), which is sent
// nothing at all.
class TextReplacer final {
public:
    static constexpr std::chrono::milliseconds RetryInterval { 10 };
    static constexpr int MaxRetries = 5;
    // A paste that waited longer than this after the confirming key (beyond its own steps)
    // would land wherever the user has gone since; it is dropped instead.
    static constexpr std::chrono::milliseconds PasteDeadline { 1000 };

    TextReplacer(AccessibilityHelper& accessibilityHelper, PasteHelper& pasteHelper, Pasteboard& pasteboard,
        const Clock& clock, Scheduler& scheduler, const EventTap& eventTap, Workspace& workspace);
    TextReplacer(const TextReplacer&) = delete;
    TextReplacer& operator=(const TextReplacer&) = delete;

    // deleteCount counts the user-perceived characters typed (trigger and shortcode);
    // confirmedWithTrigger adds the confirming trigger character. A replacement asked for
    // while a paste is still under way starts once that paste has restored the clipboard,
    // so that a clipboard variable reads the user's clipboard, not our text.
    // `done`, when given, hears once what came of it.
    void replace(qsizetype deleteCount, const QString& replacement, bool confirmedWithTrigger,
        const TypedShortcode& typed, InputChannel::Done done = {});
    // The same with the text given when it is needed, template variables already filled in.
    void replace(qsizetype deleteCount, std::function<QString()> text, bool confirmedWithTrigger,
        const TypedShortcode& typed, InputChannel::Done done = {});
    // The undo of an expansion: `expansion.typed` goes back in place of `expansion.inserted`
    // by the same means, directly where the field allows it, else by `backspaces` Backspaces
    // and a paste or typing. Where the field can be read and no longer ends with what was
    // inserted, nothing changes and the Backspace that asked for the undo goes on to it.
    void revert(const InsertedExpansion& expansion, qsizetype backspaces, InputChannel::Done done = {});

    // A password field has the keys: the tap says so, or the focused element's role.
    bool passwordFieldHasFocus() const;

private:
    // Where and when the user confirmed: the application in front then, and the time.
    struct Target {
        std::optional<int64_t> processId;
        QDateTime confirmedAt;
    };
    struct Job {
        qsizetype count = 0;
        QString expected; // the characters right before the caret that the job replaces
        QString text;
        InputChannel::Done done;
        Target target;
        int64_t confirmingKey = 0;
        bool undo = false; // puts a typed shortcode back
    };
    // A job before its text is filled in.
    struct Request {
        qsizetype count = 0;
        QString expected;
        std::function<QString()> text;
        int64_t confirmingKey = 0;
        bool undo = false;
    };

    void schedule(Request request, InputChannel::Done done);
    void run(const Request& request, const InputChannel::Done& done, const Target& target);
    Target currentTarget() const;
    void leaveAlone(const Job& job, const QString& reason);
    static void finish(const Job& job, ReplacementOutcome outcome);
    void attemptDirect(const ElementRef& element, const Job& job, int attempt);
    void fallBackToPaste(const Job& job);
    bool isPasswordField(const ElementRef& focused) const;

    AccessibilityHelper& m_accessibilityHelper;
    PasteHelper& m_pasteHelper;
    Pasteboard& m_pasteboard;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    const EventTap& m_eventTap;
    Workspace& m_workspace;
    Lifetime m_lifetime;
};

} // namespace quorvel
