#pragma once

#include "platform/EventTap.h"

#include <QTimer>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

typedef union _XEvent XEvent;

namespace quorvel::x11 {

class GrabWatchdog;
class Keymap;
class XConnection;

// The keyboard tap of an X11 session. XInput 2 raw events show every key press; the keys
// the monitor may withhold are grabbed synchronously, so each of their presses freezes the
// keyboard until the callback has decided, then is withheld or replayed to the focused
// window. Every frozen key ends in XAllowEvents, and a watchdog thread ends it when the
// callback takes too long or the main thread does not come to the key at all.
class X11EventTap final : public EventTap {
public:
    static constexpr std::chrono::milliseconds FreezeLimit { 200 };
    // A hold that lasts longer is a fault: the keys go on to the application then.
    static constexpr std::chrono::milliseconds HoldLimit { 3000 };
    // A key held longer is held on purpose: our press of it waits no longer.
    static constexpr std::chrono::milliseconds KeyUpLimit { 250 };
    // A press of ours that has not come back by then was dropped: the work after it goes on.
    static constexpr std::chrono::milliseconds OwnPressLimit { 100 };

    X11EventTap(XConnection& connection, Keymap& keymap);
    ~X11EventTap() override;

    bool create(Callback callback) override;
    void destroy() override;
    bool exists() const override { return m_exists; }
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    void setWithholdableKeys(const std::vector<int64_t>& keyCodes) override;
    void setShortcut(const std::optional<KeyChord>& chord) override;
    bool isShortcutHeldElsewhere() const override { return m_shortcutHeldElsewhere; }
    bool isSecureInputActive() const override;
    void holdUserKeys(bool hold) override;
    void beginChanges() override { ++m_batches; }
    void endChanges() override;
    // The synthesizer tells of each key press it fakes: that press is ours, never the user's.
    void expectSynthetic(unsigned keycode);

    // Where the secure-input answer comes from (the accessibility focus).
    void setSecureInputProbe(std::function<bool()> probe) { m_secureProbe = std::move(probe); }
    // Runs the work now, or right after the frozen key being handled is released: synthetic
    // keys sent while our grab holds the keyboard would come back to us. Work that presses a
    // key the user still holds waits for its release too: the server drops a second press of
    // a key that is down. Work after a press of ours waits for that press to come back (see
    // awaitsOwnPress). Work runs in the order it came.
    void whenKeyboardFree(std::function<void()> work, unsigned pressedKeycode = 0);
    // Keycodes grabbed now (for tests and figures).
    const std::set<unsigned>& grabbedKeycodes() const { return m_grabbedKeycodes; }

private:
    class FrozenKey;
    struct Seen {
        unsigned keycode = 0;
        unsigned long time = 0;
        bool swallow = false;
    };

    struct FreeWork {
        unsigned pressedKeycode = 0;
        std::function<void()> work;
    };

    struct HeldKey {
        unsigned keycode = 0;
        unsigned state = 0; // the modifiers held with it
    };

    void handleEvent(XEvent& event);
    void handleRawPress(unsigned keycode, unsigned long time);
    void handleRawRelease(unsigned keycode);
    void handleRawButton(int button);
    void runFreeWork();
    void handleGrabbedPress(unsigned keycode, unsigned long time, unsigned state);
    bool takeGrabbedPress(unsigned keycode, unsigned long time, unsigned& state);
    bool takeExpectedSynthetic(unsigned keycode);
    bool awaitsOwnPress() const;
    bool isHolding(unsigned keycode);
    void hold(FrozenKey& key, unsigned keycode, unsigned state);
    void endHold();
    unsigned heldKeyDown() const;
    void typeHeldKeys();
    bool withholdsTyping() const;
    bool deliver(unsigned keycode, bool grabbedPress);
    bool isShortcut(unsigned keycode, uint64_t held) const;
    void noticeSecureInput();
    void skipPassedOn(unsigned keycode);
    void release(bool swallow, unsigned long time);
    void remember(unsigned keycode, unsigned long time, bool swallow);
    const Seen* seen(unsigned keycode, unsigned long time) const;
    void selectRawEvents(bool on);
    struct KeyGrab {
        int keycode;
        unsigned modifiers;
        bool operator==(const KeyGrab&) const = default;
    };
    // The first grabs of one change, by what they are for.
    struct GrabRequests {
        std::vector<KeyGrab> popup;
        std::vector<KeyGrab> shortcut;
        std::vector<KeyGrab> typing;
        bool operator==(const GrabRequests&) const = default;
    };
    void applyGrabs();
    void sendGrabs();
    std::set<unsigned> popupKeycodes() const;
    std::vector<KeyGrab> shortcutGrabs();
    std::vector<KeyGrab> typingGrabs() const;
    GrabRequests refusedGrabs(const GrabRequests& requests);
    void noteRefusals(const GrabRequests& refused);
    void grabCombinations(const std::vector<KeyGrab>& refused, const std::vector<unsigned>& held);
    void grabTypingKeysOneByOne(const std::vector<KeyGrab>& refused);
    std::set<unsigned> allKeycodes() const;
    void grabKey(int keycode, unsigned modifiers);
    void releaseGrabs();
    std::vector<unsigned> lockCombinations() const;

    XConnection& m_connection;
    Keymap& m_keymap;
    std::unique_ptr<GrabWatchdog> m_watchdog;
    Callback m_callback;
    std::function<bool()> m_secureProbe;
    bool m_secureInputNoticed = false;
    bool m_exists = false;
    bool m_enabled = false;
    bool m_frozen = false;
    bool m_reportedRefusal = false;
    std::vector<int64_t> m_withholdable;
    std::optional<KeyChord> m_shortcut;
    std::set<unsigned> m_shortcutKeycodes;
    bool m_shortcutHeldElsewhere = false;
    std::optional<KeyChord> m_reportedShortcut; // the last one whose refusal was logged
    bool m_hasGrabs = false;
    GrabRequests m_sentRequests; // what the grabs held now were asked for
    // A change waits while a key is frozen or a batch is open (applyGrabs).
    bool m_grabsStale = false;
    int m_batches = 0;
    std::set<unsigned> m_grabbedKeycodes;
    std::array<Seen, 16> m_seen {};
    size_t m_nextSeen = 0;
    std::deque<FreeWork> m_afterRelease;
    std::set<unsigned> m_userKeysDown;
    QTimer m_keyUpTimer;
    QTimer m_ownPressTimer;
    int m_holds = 0;
    std::chrono::steady_clock::time_point m_holdStart;
    std::vector<HeldKey> m_held;
    std::deque<std::pair<unsigned, std::chrono::steady_clock::time_point>> m_expectedSynthetic;
    int m_handler = 0;
};

} // namespace quorvel::x11
