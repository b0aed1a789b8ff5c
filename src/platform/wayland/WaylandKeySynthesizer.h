#pragma once

#include "platform/KeySynthesizer.h"

namespace quorvel::wayland {

// A Wayland client cannot type into other programs' windows: nothing is ever posted.
class WaylandKeySynthesizer final : public KeySynthesizer {
public:
    bool postKey(int64_t, bool, uint64_t) override { return false; }
    bool typeText(const QString&) override { return false; }
};

} // namespace quorvel::wayland
