#pragma once

#include "base/Lifetime.h"
#include "platform/InputChannel.h"

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace quorvel {

class Clock;
class Scheduler;

// The undo of the expansion just made. A Backspace as the very next key, within a few
// seconds, puts back what the user typed in place of the inserted text; any other key, a
// click, a focus change or a new entry forgets it, and so does the time running out.
//
// An expansion is numbered when it is confirmed and remembered once it has landed (a paste
// lands later): whatever forgot the undo in between also drops the late arrival.
class ExpansionUndo final {
public:
    static constexpr std::chrono::milliseconds Window { 5000 };

    ExpansionUndo(const Clock& clock, Scheduler& scheduler);
    ExpansionUndo(const ExpansionUndo&) = delete;
    ExpansionUndo& operator=(const ExpansionUndo&) = delete;

    // A new expansion starts: the earlier one can no longer be undone.
    uint64_t begin();
    // Expansion `number` stands in the field now, put there through `channel`.
    void remember(uint64_t number, const InputChannel& channel, InsertedExpansion expansion);
    void forget();
    bool isPending() const { return m_pending.has_value(); }
    // The expansion this key undoes: a Backspace without Control, Alt or Super, from the
    // channel that inserted it, within the window. Whatever the key, the undo is used up.
    std::optional<InsertedExpansion> take(const InputChannel& channel, int64_t keyCode, uint64_t flags);

    // Runs whenever an undo becomes pending or stops being so.
    std::function<void(bool pending)> onPendingChanged;

private:
    struct Pending {
        const InputChannel* channel = nullptr;
        InsertedExpansion expansion;
        QDateTime at;
    };

    void expire(uint64_t number);

    const Clock& m_clock;
    Scheduler& m_scheduler;
    uint64_t m_number = 0;
    std::optional<Pending> m_pending;
    Lifetime m_lifetime;
};

} // namespace quorvel
