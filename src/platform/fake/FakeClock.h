#pragma once

#include "platform/Clock.h"

#include <chrono>

namespace quorvel::fake {

// Virtual time: stands still until a test or FakeScheduler moves it. Starts at
// 2024-03-15 12:00:00 UTC in the UTC zone.
class FakeClock final : public Clock {
public:
    FakeClock()
        : m_now(QDateTime(QDate(2024, 3, 15), QTime(12, 0), QTimeZone::utc()))
        , m_zone(QTimeZone::utc())
    {
    }

    void setNow(const QDateTime& now) { m_now = now; }
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }
    void advance(std::chrono::milliseconds delta) { m_now = m_now.addMSecs(delta.count()); }

    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

private:
    QDateTime m_now;
    QTimeZone m_zone;
};

} // namespace quorvel::fake
