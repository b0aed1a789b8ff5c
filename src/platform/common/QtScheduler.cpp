#include "QtScheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace quorvel {

namespace {
class QtRepeatingTimer final : public RepeatingTimer {
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(std::max(interval, std::chrono::milliseconds(0)));
        QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(tick)] {
            if (tick)
                tick();
        });
        m_timer.start();
    }

    void invalidate() override { m_timer.stop(); }
    bool isValid() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
} // namespace

void QtScheduler::callAfter(std::chrono::milliseconds delay, std::function<void()> work)
{
    if (!work)
        return;
    // The application object as context: the call runs on the main thread, and never after
    // the application is gone.
    QTimer::singleShot(
        std::max(delay, std::chrono::milliseconds(0)), Qt::PreciseTimer, QCoreApplication::instance(), std::move(work));
}

std::unique_ptr<RepeatingTimer> QtScheduler::repeat(std::chrono::milliseconds interval, std::function<void()> tick)
{
    return std::make_unique<QtRepeatingTimer>(interval, std::move(tick));
}

} // namespace quorvel
