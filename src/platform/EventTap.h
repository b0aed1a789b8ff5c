#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quorvel {

// A key combination: the keysym of the key's first level (lower case for a letter) and the
// modifier masks of keys:: held with it, no more and no fewer.
struct KeyChord {
    uint32_t keysym = 0;
    uint64_t modifiers = 0;
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// One event seen by the tap.
struct TapEvent {
    enum class Type {
        KeyDown,
        FlagsChanged,
        // The system switched the tap off: its callback was too slow, or user input did it.
        DisabledByTimeout,
        DisabledByUserInput,
        // A password field took the focus, or the focused field turned into one: the keys
        // from now on are not delivered. Comes once, with the first key held back from us.
        SecureInputBegan,
        // A mouse button went down somewhere: the caret or the focus may move without a key.
        // Never withheld.
        PointerDown,
        // The reserved key combination (setShortcut) was pressed. Returning true withholds it.
        Shortcut,
    };
    Type type = Type::KeyDown;
    int64_t keyCode = 0;
    uint64_t flags = 0;
    // The text the key produced in the user's layout; absent when it produced none.
    std::optional<QString> characters;
};

// A system-wide, active keyboard tap: sees every key press before the focused application
// does and may withhold it. Its callback runs on the main thread, synchronously, while the
// key is held back; returning true withholds the key.
//
// While a password field has the keyboard focus the tap delivers no key presses at all
// (secure input), so nothing typed there is ever seen.
class EventTap {
public:
    using Callback = std::function<bool(const TapEvent&)>;

    EventTap() = default;
    EventTap(const EventTap&) = delete;
    EventTap& operator=(const EventTap&) = delete;
    virtual ~EventTap() = default;

    // Creates the tap and enables it. False when the system refuses (no permission, no
    // keyboard access); nothing exists afterwards then.
    virtual bool create(Callback callback) = 0;
    // Tears the tap down; safe when none exists.
    virtual void destroy() = 0;
    virtual bool exists() const = 0;

    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    // The key codes the callback may withhold from now on. A backend that must reserve keys
    // ahead of time (a keyboard grab) reserves exactly these; an empty list reserves none.
    virtual void setWithholdableKeys(const std::vector<int64_t>& keyCodes) = 0;

    // A key combination reserved for the program while the tap runs: its presses come as
    // Shortcut events instead of KeyDown ones, and reach the application only when the
    // callback leaves them. None reserves nothing. A new one replaces the last.
    virtual void setShortcut(const std::optional<KeyChord>& chord) = 0;
    // True when another program holds the combination for itself, so that its presses never
    // come to the tap.
    virtual bool isShortcutHeldElsewhere() const = 0;

    // True while a password field has the focus and key presses are not delivered.
    virtual bool isSecureInputActive() const = 0;

    // While held (an insertion is under way), the user's key presses reach neither the
    // callback nor the focused application; keys we synthesize pass. Released, the held keys
    // are typed again in their order and then pass the tap as usual. Holds nest; a backend
    // lets go by itself of a hold that lasts for seconds.
    virtual void holdUserKeys(bool hold) = 0;

    // The changes of the reserved keys and of the hold asked for between these two calls reach
    // the system as one: a hold that ends as a Backspace is reserved costs one change, not two.
    // They nest; a backend that reserves nothing ahead ignores them. See GrabBatch.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};

// The changes asked for of the tap while it lives go as one (EventTap::beginChanges).
class GrabBatch {
public:
    explicit GrabBatch(EventTap& tap)
        : m_tap(tap)
    {
        m_tap.beginChanges();
    }
    ~GrabBatch() { m_tap.endChanges(); }
    GrabBatch(const GrabBatch&) = delete;
    GrabBatch& operator=(const GrabBatch&) = delete;

private:
    EventTap& m_tap;
};

} // namespace quorvel
