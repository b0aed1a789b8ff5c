#pragma once

#include "platform/EventTap.h"

namespace quorvel::fake {

class FakePermissions;

// The tap's state. FakeDesktop runs the callback for each key; this class only keeps what
// the program set and what the system did to it.
class FakeEventTap final : public EventTap {
public:
    explicit FakeEventTap(const FakePermissions& permissions)
        : m_permissions(permissions)
    {
    }

    // Control side.
    // Whether create() succeeds while the accessibility permission is granted; without that
    // permission it never does, as an active tap needs it.
    void setCreationAllowed(bool allowed) { m_creationAllowed = allowed; }
    int createAttempts() const { return m_createAttempts; }
    // The system switches the tap off; the program hears of it through a notice of this type
    // with the next key (FakeDesktop), or at once through FakeDesktop::sendTapDisabledNotice.
    void disableBySystem(TapEvent::Type reason = TapEvent::Type::DisabledByTimeout);
    // The notice owed after disableBySystem, taken once.
    std::optional<TapEvent::Type> takePendingNotice();
    const std::vector<int64_t>& withholdableKeys() const { return m_withholdable; }
    // The callback, or null when no tap exists.
    const Callback& callback() const { return m_callback; }
    // Set by FakeDesktop: whether a password field has the focus.
    void setSecureInputSource(std::function<bool()> source) { m_secureSource = std::move(source); }
    // Whether a key press would reach the callback now.
    bool seesKeys() const { return exists() && m_enabled && !isSecureInputActive(); }
    // True once for the first key press held back by a password field, as the real tap tells.
    bool takeSecureInputNotice();
    bool isHoldingUserKeys() const { return m_holds > 0; }
    // The combination the program reserved, while the tap exists.
    const std::optional<KeyChord>& shortcut() const { return m_shortcut; }
    // A key press of the reserved combination: its code is the chord's keysym.
    bool isShortcut(const TapEvent& event) const
    {
        return exists() && event.type == TapEvent::Type::KeyDown && m_shortcut
            && event.keyCode == int64_t(m_shortcut->keysym) && event.flags == m_shortcut->modifiers;
    }
    // Another program holds this combination: the program's reservation of it fails.
    void setHeldElsewhere(std::optional<KeyChord> chord) { m_heldElsewhere = chord; }
    // Set by FakeDesktop: runs when the last hold ends, to type the held keys again.
    void setHoldReleasedSink(std::function<void()> sink) { m_holdReleased = std::move(sink); }

    // EventTap
    bool create(Callback callback) override;
    void destroy() override;
    bool exists() const override { return static_cast<bool>(m_callback); }
    bool isEnabled() const override { return exists() && m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    void setWithholdableKeys(const std::vector<int64_t>& keyCodes) override { m_withholdable = keyCodes; }
    void setShortcut(const std::optional<KeyChord>& chord) override { m_shortcut = chord; }
    bool isShortcutHeldElsewhere() const override { return m_shortcut && m_shortcut == m_heldElsewhere; }
    bool isSecureInputActive() const override { return m_secureSource && m_secureSource(); }
    void holdUserKeys(bool hold) override;

private:
    const FakePermissions& m_permissions;
    Callback m_callback;
    bool m_enabled = false;
    bool m_secureInputNoticed = false;
    bool m_creationAllowed = true;
    int m_createAttempts = 0;
    std::optional<TapEvent::Type> m_pendingNotice;
    std::vector<int64_t> m_withholdable;
    std::optional<KeyChord> m_shortcut;
    std::optional<KeyChord> m_heldElsewhere;
    std::function<bool()> m_secureSource;
    int m_holds = 0;
    std::function<void()> m_holdReleased;
};

} // namespace quorvel::fake
