#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace quorvel {

// Writes one file on a thread of its own, so that the thread asking never waits on the disk.
// Each write creates the file's folder when it is missing and replaces the file whole, synced
// to the disk before the rename (QSaveFile). Writes land in the order asked; one asked while
// an earlier one still waits takes that one's place, so the last one asked always lands. The
// thread starts with the first write; the writer finishes every write asked before it goes.
class BackgroundFileWriter final {
public:
    // The failure is told on the writer's thread, as a phrase: "cannot create folder ...".
    using FailureHandler = std::function<void(const QString& error)>;

    BackgroundFileWriter(QString path, FailureHandler onFailure);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void write(QByteArray bytes);
    // Returns once every write asked so far is done.
    void flush();

private:
    void run();

    const QString m_path;
    const FailureHandler m_onFailure;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<QByteArray> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace quorvel
