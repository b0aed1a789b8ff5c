#pragma once

#include "base/Lifetime.h"
#include "platform/EventTap.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel {

class Permissions;
class RepeatingTimer;
class Scheduler;

// Sees every key press before the focused application does, reports it, and withholds the
// popup's keys while the coordinator says the popup owns them. Keeps the tap alive when the
// system switches it off.
class KeyboardMonitor final {
public:
    // Returns true when the handler took the key for itself (it became part of a composition,
    // or the text it confirmed was put in place): the key is withheld then.
    using KeyHandler = std::function<bool(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)>;

    static constexpr std::chrono::milliseconds HealthCheckInterval { 5000 };

    KeyboardMonitor(EventTap& eventTap, Permissions& permissions, Scheduler& scheduler);
    // For a key source that needs no accessibility trust (an input method).
    KeyboardMonitor(EventTap& eventTap, Scheduler& scheduler);
    ~KeyboardMonitor();
    KeyboardMonitor(const KeyboardMonitor&) = delete;
    KeyboardMonitor& operator=(const KeyboardMonitor&) = delete;

    // True when the tap runs afterwards. Where trust is needed and missing it asks for it and fails.
    bool start();
    // Safe when nothing runs.
    void stop();
    bool isRunning() const { return m_eventTap.exists(); }

    // Both are the coordinator's to set; each change tells the tap which keys it may withhold.
    bool isIntercepting() const { return m_isIntercepting; }
    void setIntercepting(bool intercepting);
    bool shouldConsumeArrows() const { return m_shouldConsumeArrows; }
    void setShouldConsumeArrows(bool consume);
    // An expansion may be undone by the next key: the tap must be able to withhold a
    // Backspace (the handler decides whether it does). Written by the coordinator.
    bool isUndoPending() const { return m_isUndoPending; }
    void setUndoPending(bool pending);
    // While intercepting, the keys that type text, Space and Delete may be withheld too (the
    // picker takes them as its query); the handler's answer decides for each.
    bool withholdsTyping() const { return m_withholdsTyping; }
    void setWithholdsTyping(bool withhold);

    // The picker key, reserved at the tap while it runs; none reserves nothing.
    void setShortcut(const std::optional<KeyChord>& chord);
    // Another program holds the picker key, so it never comes here.
    bool isShortcutHeldElsewhere() const { return m_eventTap.isShortcutHeldElsewhere(); }

    // Receives every key press (not modifier changes). Set once by the application.
    KeyHandler onKeyEvent;
    // A password field has the keys now; whatever entry is under way ends.
    std::function<void()> onSecureInput;
    // A mouse button went down, where the tap sees the pointer too.
    std::function<void()> onPointerDown;
    // The picker key was pressed; true when it was taken (withheld from the application).
    std::function<bool()> onShortcut;

private:
    bool shouldSwallow(const TapEvent& event);
    bool shouldSwallowKeyDown(const TapEvent& event);
    bool isWithheldNow(int64_t keyCode) const;
    const std::vector<int64_t>& withholdableKeys() const;
    void updateWithholdableKeys();
    void checkHealth();
    QString sourceName() const;

    bool m_isIntercepting = false;
    bool m_shouldConsumeArrows = false;
    bool m_isUndoPending = false;
    bool m_withholdsTyping = false;
    std::optional<KeyChord> m_shortcut;
    EventTap& m_eventTap;
    std::unique_ptr<RepeatingTimer> m_healthCheckTimer;
    Permissions* m_permissions;
    Scheduler& m_scheduler;
    // The key set last handed to the tap, so that unchanged flags cause no new grab.
    const std::vector<int64_t>* m_announcedKeys;
    Lifetime m_lifetime;
};

} // namespace quorvel
