#pragma once

#include "platform/EventTap.h"

namespace quorvel::wayland {

// Wayland shows a program only the keys of its own windows: no tap can be made. Typing
// reaches Quorvel there through its input method instead.
class WaylandEventTap final : public EventTap {
public:
    bool create(Callback) override { return false; }
    void destroy() override { }
    bool exists() const override { return false; }
    bool isEnabled() const override { return false; }
    void setEnabled(bool) override { }
    void setWithholdableKeys(const std::vector<int64_t>&) override { }
    void setShortcut(const std::optional<KeyChord>&) override { }
    bool isShortcutHeldElsewhere() const override { return false; }
    bool isSecureInputActive() const override { return false; }
    void holdUserKeys(bool) override { } // it sees no keys to hold
};

} // namespace quorvel::wayland
