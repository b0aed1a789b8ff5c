#pragma once

#include "platform/KeyCodes.h"

// The interface's modifier masks under names Xlib's macros (ShiftMask, ControlMask) leave
// alone: files that include Xlib include this first.
namespace quorvel::x11::flags {

constexpr uint64_t Shift = keys::ShiftMask;
constexpr uint64_t Control = keys::ControlMask;
constexpr uint64_t Alt = keys::AltMask;
constexpr uint64_t Super = keys::SuperMask;

} // namespace quorvel::x11::flags
