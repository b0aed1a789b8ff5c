#pragma once

#include "base/Lifetime.h"
#include "platform/Pasteboard.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace quorvel {

class KeySynthesizer;
class Scheduler;

// Inserts text where direct insertion is not possible: Backspaces remove the typed
// characters, the text goes onto the clipboard, the paste chord pastes it and the user's
// clipboard is put back as soon as the target has fetched the text. The steps are spread
// over time so that the application has handled each one before the next.
//
// The clipboard is ours only for the paste: the user's contents are saved right before our
// text goes on, so a copy made since the Backspaces is what comes back; a copy made after
// that wins, and neither is overwritten nor pasted.
//
// Pastes never overlap: a paste requested while another is still under way waits until
// that one has restored the clipboard, and only then takes its own snapshot. Overlapping
// runs would snapshot each other's text and leave it on the clipboard for good.
class PasteHelper final {
public:
    static constexpr std::chrono::milliseconds PerDeletedCharacter { 20 };
    static constexpr std::chrono::milliseconds BeforeWrite { 50 };
    static constexpr std::chrono::milliseconds BeforeChord { 50 };
    // After the target's first read, for the rest of its reads of the same paste.
    static constexpr std::chrono::milliseconds AfterFetch { 50 };
    // A target that never reads (the chord is not its paste key) gets its clipboard back then.
    static constexpr std::chrono::milliseconds FetchTimeout { 500 };
    // Typed text is done this long after its keys were sent.
    static constexpr std::chrono::milliseconds AfterTyping { 50 };

    // One paste. `stillWanted`, when given, is asked right before the Backspaces and right
    // before the paste chord: a paste no longer wanted there (the user moved to another
    // window, or it is too late) stops, sends nothing more and puts the clipboard back.
    // `done`, when given, hears whether the chord was sent, once the clipboard is back.
    struct Job {
        qsizetype deleteCount = 0;
        QString text;
        std::function<bool()> stillWanted;
        std::function<void(bool pasted)> done;
        // For an application without a paste key: the text is typed after the Backspaces,
        // and the clipboard is left alone.
        bool typed = false;
    };

    PasteHelper(Pasteboard& pasteboard, KeySynthesizer& keySynthesizer, Scheduler& scheduler);
    // Puts the user's clipboard back at once if a paste is still under way.
    ~PasteHelper();
    PasteHelper(const PasteHelper&) = delete;
    PasteHelper& operator=(const PasteHelper&) = delete;

    // Removes deleteCount characters before the caret and pastes text. When idle, the
    // Backspaces are posted before this returns; the rest follows on the scheduler.
    void paste(qsizetype deleteCount, const QString& text);
    void paste(Job job);
    // Runs work now when no paste is under way, otherwise right after the queued ones
    // have finished, in order.
    void whenIdle(std::function<void()> work);
    bool isBusy() const { return m_busy; }

    std::vector<PasteboardItem> savePasteboard();
    void restorePasteboard(const std::vector<PasteboardItem>& items);
    void sendBackspaces(qsizetype count);
    void sendPasteShortcut();
    // One key, pressed and released, with no modifiers.
    void passOn(int64_t keyCode);

private:
    void start(const Job& job);
    void writeText(const Job& job);
    void typeText(const Job& job);
    void sendChord(const Job& job);
    void awaitFetch(const Job& job);
    void restoreAfterPaste(uint64_t paste, const Job& job);
    bool isStillWanted(const Job& job);
    bool clipboardTaken();
    void conclude(const Job& job, bool pasted);
    void restore();
    void finish();

    Pasteboard& m_pasteboard;
    KeySynthesizer& m_keySynthesizer;
    Scheduler& m_scheduler;
    bool m_busy = false;
    std::vector<PasteboardItem> m_snapshot;
    // The clipboard's change count right after our text went onto it; absent before.
    std::optional<int64_t> m_ownChangeCount;
    // Numbers the pastes, so that a fetch and the timeout restore one paste only once.
    uint64_t m_pasteNumber = 0;
    std::deque<std::function<void()>> m_waiting;
    Lifetime m_lifetime;
};

} // namespace quorvel
