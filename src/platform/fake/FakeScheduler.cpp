#include "FakeScheduler.h"

#include <algorithm>

namespace quorvel::fake {

struct FakeScheduler::TimerState {
    int64_t interval = 0;
    std::function<void()> tick;
    bool valid = true;
};

class FakeScheduler::Timer final : public RepeatingTimer {
public:
    explicit Timer(std::shared_ptr<TimerState> state)
        : m_state(std::move(state))
    {
    }
    ~Timer() override { invalidate(); }

    void invalidate() override { m_state->valid = false; }
    bool isValid() const override { return m_state->valid; }

private:
    std::shared_ptr<TimerState> m_state;
};

FakeScheduler::FakeScheduler(FakeClock& clock)
    : m_clock(clock)
{
}

FakeScheduler::~FakeScheduler() = default;

void FakeScheduler::advance(std::chrono::milliseconds delta)
{
    const int64_t target = m_elapsed + std::max<int64_t>(delta.count(), 0);
    while (runNext(target)) { }
    moveTo(target);
}

bool FakeScheduler::runUntilIdle(int maxCalls)
{
    for (int calls = 0; calls < maxCalls; ++calls) {
        const auto next = std::find_if(
            m_entries.begin(), m_entries.end(), [](const auto& entry) { return entry.second.work != nullptr; });
        if (next == m_entries.end())
            return true;
        // Runs the timer ticks due before it too, so that time order holds.
        advance(std::chrono::milliseconds(next->first.first - m_elapsed));
    }
    return pendingCount() == 0;
}

int FakeScheduler::pendingCount() const
{
    return static_cast<int>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& entry) { return entry.second.work != nullptr; }));
}

int FakeScheduler::activeTimerCount() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
        [](const auto& entry) { return entry.second.timer && entry.second.timer->valid; }));
}

void FakeScheduler::callAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    if (!work)
        return;
    schedule(m_elapsed + std::max<int64_t>(delay.count(), 0), Entry { std::move(work), nullptr });
}

std::unique_ptr<RepeatingTimer> FakeScheduler::repeat(std::chrono::milliseconds interval, std::function<void()> tick)
{
    // An interval of 0 would tick forever at one moment; the smallest step is 1 ms.
    auto state = std::make_shared<TimerState>(TimerState { std::max<int64_t>(interval.count(), 1), std::move(tick) });
    schedule(m_elapsed + state->interval, Entry { nullptr, state });
    return std::make_unique<Timer>(std::move(state));
}

void FakeScheduler::schedule(int64_t due, Entry entry)
{
    m_entries.emplace(Key { due, m_sequence++ }, std::move(entry));
}

// Runs the earliest entry due no later than limit; false when there is none.
bool FakeScheduler::runNext(int64_t limit)
{
    if (m_entries.empty() || m_entries.begin()->first.first > limit)
        return false;
    auto node = m_entries.extract(m_entries.begin());
    moveTo(node.key().first);
    Entry& entry = node.mapped();
    if (entry.work) {
        entry.work();
        return true;
    }
    if (!entry.timer->valid)
        return true;
    // The next tick is scheduled before this one runs, so a tick that stops its timer wins.
    schedule(m_elapsed + entry.timer->interval, Entry { nullptr, entry.timer });
    if (entry.timer->tick)
        entry.timer->tick();
    return true;
}

void FakeScheduler::moveTo(int64_t moment)
{
    if (moment <= m_elapsed)
        return;
    m_clock.advance(std::chrono::milliseconds(moment - m_elapsed));
    m_elapsed = moment;
}

} // namespace quorvel::fake
