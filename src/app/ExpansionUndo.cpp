#include "ExpansionUndo.h"

#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Scheduler.h"

namespace quorvel {

ExpansionUndo::ExpansionUndo(const Clock& clock, Scheduler& scheduler)
    : m_clock(clock)
    , m_scheduler(scheduler)
{
}

uint64_t ExpansionUndo::begin()
{
    forget();
    return m_number;
}

void ExpansionUndo::remember(uint64_t number, const InputChannel& channel, InsertedExpansion expansion)
{
    if (number != m_number)
        return;
    m_pending = Pending { &channel, std::move(expansion), m_clock.now() };
    // The tap stops reserving the Backspace once the window has closed.
    m_scheduler.callAfter(Window, m_lifetime.guard([this, number] { expire(number); }));
    if (onPendingChanged)
        onPendingChanged(true);
}

void ExpansionUndo::forget()
{
    ++m_number;
    if (!m_pending)
        return;
    m_pending.reset();
    if (onPendingChanged)
        onPendingChanged(false);
}

std::optional<InsertedExpansion> ExpansionUndo::take(const InputChannel& channel, int64_t keyCode, uint64_t flags)
{
    if (!m_pending)
        return std::nullopt;
    const Pending pending = *m_pending;
    forget();
    const bool chord = (flags & (keys::ControlMask | keys::AltMask | keys::SuperMask)) != 0;
    const bool inTime = m_clock.now() <= pending.at.addMSecs(Window.count());
    if (keyCode != keys::Delete || chord || pending.channel != &channel || !inTime)
        return std::nullopt;
    return pending.expansion;
}

void ExpansionUndo::expire(uint64_t number)
{
    if (number == m_number)
        forget();
}

} // namespace quorvel
