#pragma once

#include "FakeAccessibility.h"
#include "FakeClock.h"
#include "FakeElement.h"
#include "FakeEventTap.h"
#include "FakeInputMethod.h"
#include "FakeInputSources.h"
#include "FakeKeySynthesizer.h"
#include "FakeLoginItem.h"
#include "FakePasteboard.h"
#include "FakePermissions.h"
#include "FakeScheduler.h"
#include "FakeScreens.h"
#include "FakeUserDefaults.h"
#include "FakeWorkspace.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel {
struct Platform;
}

namespace quorvel::fake {

// A key press as the desktop handled it.
struct KeyRecord {
    int64_t keyCode = 0;
    uint64_t flags = 0;
    std::optional<QString> characters;
    bool synthetic = false; // posted through the KeySynthesizer
    friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

// An in-memory desktop for tests: one fake of every platform interface, wired together the
// way a real desktop behaves, and deterministic. Typical use:
//
//     FakeDesktop desktop;
//     auto editor = desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
//     auto field = desktop.addTextField(editor);   // focused, and the editor is in front
//     SomeComponent component(desktop.platform());
//     desktop.typeText(QStringLiteral(":smile"));
//     desktop.pressKey(keys::Return);
//     desktop.advance(std::chrono::milliseconds(500)); // delayed work runs in virtual time
//     EXPECT_EQ(field->value(), ...);
//
// Keys. Every key press (typed, pressed or posted synthetically) joins one event queue. The
// queue is worked through in order; for each key press:
//   1. when the tap exists, is enabled and no password field has the focus, the tap's
//      callback runs with a KeyDown event (a Shortcut event for the combination the
//      program reserved, whose key code is the chord's keysym; none at all while another
//      program holds it); returning true withholds the key (the first key
//      held back by a password field brings a SecureInputBegan event instead); while the
//      tap holds user keys, a typed key waits and is typed again when the hold ends;
//   2. a key not withheld reaches the focused element of the frontmost application (after
//      the delivery delay, if one is set), which edits its text: characters replace the
//      selection; Delete removes the selection or the user-perceived character before the
//      caret; Super-V, Control-V and Control-Shift-V paste the clipboard's plain text;
//      Left and Right move the caret; Return, Tab, Escape, Up, Down and other keys held with
//      Super or Control change nothing.
// Keys the callback posts through the KeySynthesizer queue up behind the current key, as on a
// real desktop, and pass the tap unseen (the program's own keys are no one's typing); text
// typed through KeySynthesizer::typeText arrives as one such key per character. Keys posted
// outside a drain (from delayed work) are drained by a delayed call of 0 ms, so they arrive
// when virtual time next runs. Only key-downs are handled; posted key-ups are recorded by the
// synthesizer and go no further.
//
// Characters. typeText sends each user-perceived character as one key press with code
// keys::Other, except "\n" (Return), "\t" (Tab) and " " (Space). A key press without
// characters of its own gets what the system would report: " " for Space, "\r" for Return,
// "\t" for Tab, "v" for V; none for Delete, Escape and the arrows.
//
// Tap switched off by the system: FakeEventTap::disableBySystem turns it off; the notice
// (DisabledByTimeout or DisabledByUserInput) reaches the callback with the next event, and
// that event itself goes past the tap, since the tap was off when it came. sendTapDisabledNotice
// delivers the notice at once instead.
//
// Application switches: FakeWorkspace::setFrontmost tells the activation observers at once by
// default, or at the next drain with Notify::OnDrain.
class FakeDesktop final {
public:
    FakeDesktop();
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    Platform platform();

    FakeEventTap& eventTap() { return m_eventTap; }
    FakeKeySynthesizer& keySynthesizer() { return m_keySynthesizer; }
    FakeAccessibility& accessibility() { return m_accessibility; }
    FakeWorkspace& workspace() { return m_workspace; }
    FakePasteboard& pasteboard() { return m_pasteboard; }
    FakeScreens& screens() { return m_screens; }
    FakeUserDefaults& userDefaults() { return m_userDefaults; }
    FakeLoginItem& loginItem() { return m_loginItem; }
    FakePermissions& permissions() { return m_permissions; }
    FakeClock& clock() { return m_clock; }
    FakeScheduler& scheduler() { return m_scheduler; }
    // The input-method channel, with its own field; part of platform() once a test asked
    // for it. It serves keys only while a field of its own has the focus; the tap above
    // serves the desktop's other fields.
    FakeInputMethod& inputMethod() { return m_inputMethod; }
    FakeInputSources& inputSources() { return m_inputSources; }
    void addInputMethod() { m_hasInputMethod = true; }

    // Applications and focus.
    std::shared_ptr<FakeApplication> addApplication(
        const std::optional<QString>& bundleIdentifier, const QString& name = {});
    std::shared_ptr<FakeApplication> addApplication(RunningApplication info);
    void setFrontmost(
        const std::shared_ptr<FakeApplication>& application, FakeWorkspace::Notify notify = FakeWorkspace::Notify::Now);
    // Makes a text element of this role in the application's focused window (a new window
    // of 800 × 600 at (100, 100) when it has none), gives it the focus and brings the
    // application to the front.
    std::shared_ptr<FakeElement> addTextField(
        const std::shared_ptr<FakeApplication>& application, Role role = Role::TextField, const QString& value = {});
    // Gives the element the focus of its application (null takes the focus away).
    void focus(const std::shared_ptr<FakeApplication>& application, std::shared_ptr<FakeElement> element);
    // The focused element of the frontmost application, or null.
    std::shared_ptr<FakeElement> focusedElement() const;
    // A password field has the keyboard focus.
    bool isSecureInputActive() const;

    // Keyboard.
    void typeText(const QString& text);
    void pressKey(int64_t keyCode, uint64_t flags = 0, std::optional<QString> characters = std::nullopt);
    // A modifier key went down or up: a FlagsChanged event with the flags now held goes
    // through the tap. Nothing reaches the application.
    void pressModifier(uint64_t flags, int64_t keyCode = 0);
    // A mouse button went down: the tap hears of it. The field's caret stays where it is
    // unless the test moves it.
    void click();
    // Works through the queued events (typing does this itself).
    void drainEvents();
    // Keys not withheld reach the application this long after the tap saw them; 0 = at once.
    void setDeliveryDelay(std::chrono::milliseconds delay) { m_deliveryDelay = delay; }
    void sendTapDisabledNotice();
    // Keys that reached the application, in the order they arrived.
    const std::vector<KeyRecord>& deliveredKeys() const { return m_delivered; }
    // Keys the callback withheld.
    const std::vector<KeyRecord>& withheldKeys() const { return m_withheld; }
    // Every event the callback received, notices included.
    const std::vector<TapEvent>& tapEvents() const { return m_tapEvents; }
    void clearKeyLogs();

    // Virtual time (see FakeScheduler).
    void advance(std::chrono::milliseconds delta) { m_scheduler.advance(delta); }
    bool runUntilIdle() { return m_scheduler.runUntilIdle(); }

private:
    struct QueuedEvent {
        TapEvent event;
        bool synthetic = false;
    };

    void enqueue(QueuedEvent event);
    void scheduleDrain();
    void typeHeldKeys();
    void onPosted(const PostedKey& key);
    void process(const QueuedEvent& queued);
    bool callTap(const TapEvent& event);
    void deliver(const KeyRecord& key);
    void applyKey(const KeyRecord& key);

    FakePermissions m_permissions;
    FakeClock m_clock;
    FakeScheduler m_scheduler { m_clock };
    FakeWorkspace m_workspace;
    FakeEventTap m_eventTap { m_permissions };
    FakeKeySynthesizer m_keySynthesizer;
    FakeAccessibility m_accessibility { m_workspace, m_permissions };
    FakePasteboard m_pasteboard;
    FakeScreens m_screens;
    FakeUserDefaults m_userDefaults;
    FakeLoginItem m_loginItem;
    FakeInputMethod m_inputMethod;
    FakeInputSources m_inputSources;
    bool m_hasInputMethod = false;

    std::deque<QueuedEvent> m_queue;
    std::vector<QueuedEvent> m_heldKeys; // user keys held during an insertion
    bool m_draining = false;
    bool m_drainScheduled = false;
    std::chrono::milliseconds m_deliveryDelay { 0 };
    std::vector<KeyRecord> m_delivered;
    std::vector<KeyRecord> m_withheld;
    std::vector<TapEvent> m_tapEvents;
};

} // namespace quorvel::fake
