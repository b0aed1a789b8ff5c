#pragma once

#include "platform/Pasteboard.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QMimeData;

namespace quorvel {

// The CLIPBOARD selection through QClipboard. Asking another owner for a format is a
// synchronous conversion that an owner that does not answer drags out to seconds, so one
// reading of the clipboard (its types, then their data) shares one time budget and skips
// what is left once it is spent. Formats that are not data (target lists, timestamps) are
// never listed.
class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    // The whole of what the user copied, read to be put back after a paste: every format of
    // an image can take that long, and stopping sooner would lose some of the user's copy.
    static constexpr std::chrono::milliseconds ReadBudget { 300 };
    // The text {{clipboard}} takes, read while the confirming key waits: an owner that
    // answers at all does so within a few milliseconds.
    static constexpr std::chrono::milliseconds TextReadBudget { 50 };

    QtPasteboard();

    std::optional<QStringList> types() override;
    std::optional<QByteArray> data(const QString& type) override;
    std::optional<QString> string() override;
    void write(const std::vector<PasteboardItem>& items) override;
    void writeString(const QString& text, bool transient) override;
    int64_t changeCount() override { return m_changeCount; }
    void serveTransientText(std::function<void()> fetched) override;

    static bool isDataFormat(const QString& format);

    // Whether another owner answers within the time given (true without an owner); an owner
    // that does not is left alone rather than waited for.
    void setOwnerProbe(std::function<bool(std::chrono::milliseconds)> probe) { m_ownerAnswers = std::move(probe); }

private:
    void setContents(QMimeData* data);
    bool budgetLeft() const;

    int64_t m_changeCount = 0;
    QPointer<QMimeData> m_ours;
    QElapsedTimer m_reading;
    std::function<bool(std::chrono::milliseconds)> m_ownerAnswers;
};

} // namespace quorvel
