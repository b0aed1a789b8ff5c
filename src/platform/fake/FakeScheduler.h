#pragma once

#include "FakeClock.h"
#include "platform/Scheduler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace quorvel::fake {

// Delayed calls and repeating timers in virtual time. Nothing runs until advance() or
// runUntilIdle(); then every call and tick falls due in the order of its moment (ties in the
// order scheduled) and the clock shows that moment while it runs.
class FakeScheduler final : public Scheduler {
public:
    explicit FakeScheduler(FakeClock& clock);
    ~FakeScheduler() override;

    // Moves virtual time forward by delta, running everything due on the way, including work
    // scheduled by that work. The clock ends at the new moment.
    void advance(std::chrono::milliseconds delta);
    // Runs delayed calls (and the timer ticks due before them) until none is pending. False
    // when it stopped after maxCalls calls because the calls kept scheduling more.
    bool runUntilIdle(int maxCalls = 10000);
    // Delayed calls not yet run.
    int pendingCount() const;
    // Repeating timers still valid.
    int activeTimerCount() const;
    // Virtual time passed since the scheduler was made.
    std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(m_elapsed); }

    // Scheduler
    void callAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    std::unique_ptr<RepeatingTimer> repeat(std::chrono::milliseconds interval, std::function<void()> tick) override;

private:
    struct TimerState;
    class Timer;
    struct Entry {
        std::function<void()> work; // a delayed call, or
        std::shared_ptr<TimerState> timer; // a timer's next tick
    };
    using Key = std::pair<int64_t, uint64_t>; // due moment, scheduling order

    void schedule(int64_t due, Entry entry);
    bool runNext(int64_t limit);
    void moveTo(int64_t moment);

    FakeClock& m_clock;
    std::map<Key, Entry> m_entries;
    int64_t m_elapsed = 0;
    uint64_t m_sequence = 0;
};

} // namespace quorvel::fake
