#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace quorvel {

// Sees how late the main thread's event loop turns: a precise timer due every 2 ms notes how
// long after its due time each turn came, and the turns are written to a file when the probe
// goes at the program's end (bench/desktop/main-thread-stalls reads it). Made only when
// QUORVEL_STALL_LOG names that file; without it nothing runs.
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
    };
    void turned();
    // One line a turn: the wall time it came in ms since the epoch (which a driver script can
    // compare with `date`), and how late it was in ms.
    void write() const;

    QString m_path;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_previous;
    std::vector<Turn> m_turns;
};

} // namespace quorvel
