#pragma once

#include "platform/KeyCodes.h"

// The interface's modifier masks under names Xlib's macros (ShiftMask, ControlMask) leave
// alone: files that include Xlib include this first.
namespace quorvel::x11::flags {

constexpr uint64_t Shift = keys::ShiftMask;
constexpr uint64_t Control = keys::ControlMask;
constexpr uint64_t Option = keys::OptionMask;
constexpr uint64_t Command = keys::CommandMask;

} // namespace quorvel::x11::flags
