#include "Wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace quorvel::test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    if (condition())
        return true;
    // A real event loop, which sleeps in poll() and wakes at once for socket, X and D-Bus traffic.
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    bool held = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        held = condition();
        if (held || elapsed.elapsed() > timeout.count())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return held;
}

} // namespace quorvel::test
