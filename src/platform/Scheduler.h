#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace quorvel {

// A repeating timer; it stops when invalidated or destroyed.
class RepeatingTimer {
public:
    RepeatingTimer() = default;
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;
    virtual ~RepeatingTimer() = default;

    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

// Work on the main thread, later. Every call runs on the main thread, no earlier than its
// delay, in the order of the moments it is due (ties in the order scheduled).
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    virtual ~Scheduler() = default;

    // Never cancelled; a caller that may be gone by then guards the work itself.
    virtual void callAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
    virtual std::unique_ptr<RepeatingTimer> repeat(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
};

} // namespace quorvel
