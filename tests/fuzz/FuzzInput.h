#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quorvel::fuzz {

// Reads a fuzzer's bytes as a stream of small decisions. Once the bytes run out every read
// gives zero, so a target can read freely and stop when `atEnd()`.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_position >= m_size; }

    uint8_t byte() { return atEnd() ? 0 : m_data[m_position++]; }

    // A value in [0, count); count must be above zero.
    size_t pick(size_t count) { return count <= 256 ? byte() % count : wide() % count; }

    template <typename T, size_t N> const T& pickFrom(const T (&items)[N]) { return items[pick(N)]; }

    uint64_t wide()
    {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | byte();
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// A broken invariant: say which and stop, so that libFuzzer and the driver both report it.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "Invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

} // namespace quorvel::fuzz
