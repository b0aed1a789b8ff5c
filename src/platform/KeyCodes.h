#pragma once

#include <cstdint>

// Virtual key codes and modifier masks as every component understands them. They are the
// reference platform's values; each backend translates its own keys into these.
namespace quorvel::keys {

constexpr int64_t V = 9;
constexpr int64_t Return = 36;
constexpr int64_t Tab = 48;
constexpr int64_t Space = 49;
constexpr int64_t Delete = 51; // Backspace
constexpr int64_t Escape = 53;
constexpr int64_t Left = 123;
constexpr int64_t Right = 124;
constexpr int64_t Down = 125;
constexpr int64_t Up = 126;
// A key that produces text but has no code of its own in the table above.
constexpr int64_t Other = 0x7fff;

constexpr uint64_t ShiftMask = 0x20000;
constexpr uint64_t ControlMask = 0x40000;
constexpr uint64_t OptionMask = 0x80000;
constexpr uint64_t CommandMask = 0x100000;

} // namespace quorvel::keys
