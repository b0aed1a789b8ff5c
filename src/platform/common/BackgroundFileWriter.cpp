#include "BackgroundFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvel {

namespace {
// The reason the file could not be written, or nothing.
std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create folder ") + folder;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(bytes);
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
} // namespace

BackgroundFileWriter::BackgroundFileWriter(QString path, FailureHandler onFailure)
    : m_path(std::move(path))
    , m_onFailure(std::move(onFailure))
{
}

BackgroundFileWriter::~BackgroundFileWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundFileWriter::write(QByteArray bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(bytes);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void BackgroundFileWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

void BackgroundFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        // Stopping drains what waits first.
        if (!m_waiting)
            return;
        const QByteArray bytes = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        const std::optional<QString> error = replaceFile(m_path, bytes);
        if (error && m_onFailure)
            m_onFailure(*error);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

} // namespace quorvel
