#pragma once

#include "platform/Scheduler.h"

namespace quorvel {

// Delayed work and repeating timers on Qt's main event loop. Must be used from the main
// thread, where the timers then fire.
class QtScheduler final : public Scheduler {
public:
    void callAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    std::unique_ptr<RepeatingTimer> repeat(std::chrono::milliseconds interval, std::function<void()> tick) override;
};

} // namespace quorvel
