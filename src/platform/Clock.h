#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace quorvel {

// The current moment and the user's time zone, so that tests can set both.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    virtual QTimeZone timeZone() const = 0;
};

} // namespace quorvel
