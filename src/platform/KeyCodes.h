#pragma once

#include <cstdint>

// Keys and modifiers as every component understands them: X keysyms and the X modifier
// bits, which xkbcommon, XInput and IBus all speak. A backend hands over the keysym of the
// key's first level with the keypad and Shift+Tab variants folded into these.
namespace quorvel::keys {

constexpr int64_t V = 0x0076;      // XK_v
constexpr int64_t Space = 0x0020;  // XK_space
constexpr int64_t Delete = 0xff08; // XK_BackSpace
constexpr int64_t Tab = 0xff09;
constexpr int64_t Return = 0xff0d;
constexpr int64_t Escape = 0xff1b;
constexpr int64_t Left = 0xff51;
constexpr int64_t Up = 0xff52;
constexpr int64_t Right = 0xff53;
constexpr int64_t Down = 0xff54;
// A key that produces text but is none of the keys above.
constexpr int64_t Other = 0xffffff; // XK_VoidSymbol

constexpr uint64_t ShiftMask = 1u << 0;
constexpr uint64_t ControlMask = 1u << 2;
constexpr uint64_t AltMask = 1u << 3;   // Mod1
constexpr uint64_t SuperMask = 1u << 6; // Mod4

} // namespace quorvel::keys
