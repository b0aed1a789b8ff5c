#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {

// Sees how late the main thread's event loop turns: a precise timer due every 2 ms notes how
// long after its due time each turn came. While a turn is overdue, a watchdog thread looks
// every 2 ms at what the main thread is in (a system call by its name, or running), so that
// a stall shows whether it waited on another process or computed. The turns are written to a
// file when the probe goes at the program's end (bench/desktop/main-thread-stalls reads it).
// Made only when QUORVEL_STALL_LOG names that file; without it nothing runs.
class StallProbe final : public QObject {
public:
    static std::unique_ptr<StallProbe> fromEnvironment();

    explicit StallProbe(QString path);
    ~StallProbe() override;
    StallProbe(const StallProbe&) = delete;
    StallProbe& operator=(const StallProbe&) = delete;

private:
    struct Turn {
        qint64 wallMs;
        float lateMs;
        std::string seen; // the watchdog's looks, "poll 12, running 3"; empty for most turns
    };
    void turned();
    void watch();
    // One line a turn: the wall time it came in ms since the epoch (which a driver script can
    // compare with `date`), how late it was in ms, and what the watchdog saw meanwhile.
    void write() const;

    QString m_path;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_previous;
    std::vector<Turn> m_turns;
    std::string m_mainThreadState;
    std::atomic<std::chrono::steady_clock::rep> m_lastTurn;
    std::atomic<bool> m_stopping { false };
    std::mutex m_seenMutex;
    std::map<std::string, int> m_seen;
    std::thread m_watchdog;
};

} // namespace quorvel
