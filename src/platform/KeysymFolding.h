#pragma once

#include "KeyCodes.h"

#include <cstdint>
#include <optional>

// How every keyboard backend turns the keysym of a key press into the key codes the
// components understand. Written with the keysyms' values so that no X or xkbcommon header
// is needed here.
namespace quorvel::keys {

constexpr int64_t keyCodeForKeysym(uint32_t keysym)
{
    switch (keysym) {
    case 0x0076: // v
    case 0x0056: // V
        return V;
    case 0xff0d: // Return
    case 0xff8d: // KP_Enter
        return Return;
    case 0xff09: // Tab
    case 0xfe20: // ISO_Left_Tab, Shift+Tab
        return Tab;
    case 0x0020:
        return Space;
    case 0xff08:
        return Delete;
    case 0xff1b:
        return Escape;
    case 0xff51: // Left
    case 0xff96: // KP_Left
        return Left;
    case 0xff53: // Right
    case 0xff98: // KP_Right
        return Right;
    case 0xff54: // Down
    case 0xff99: // KP_Down
        return Down;
    case 0xff52: // Up
    case 0xff97: // KP_Up
        return Up;
    default:
        return Other;
    }
}

// The keysym a synthetic key of this code types: the codes are keysyms themselves, and
// Other names no one key.
constexpr std::optional<uint32_t> keysymForKeyCode(int64_t keyCode)
{
    if (keyCode == Other || keyCode <= 0 || keyCode > 0x1ffffff)
        return std::nullopt;
    return uint32_t(keyCode);
}

// Shift, Control, Alt, Super, Hyper, Meta and the locks, ISO_Level3_Shift and its kin.
constexpr bool isModifierKeysym(uint32_t keysym)
{
    return (keysym >= 0xffe1 && keysym <= 0xffee) // Shift_L .. Hyper_R, Caps_Lock among them
        || (keysym >= 0xfe01 && keysym <= 0xfe13) // ISO_Lock .. ISO_Level5_Lock
        || keysym == 0xff7e // Mode_switch
        || keysym == 0xff7f; // Num_Lock
}

} // namespace quorvel::keys
