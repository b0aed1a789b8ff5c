#include "QtPasteboard.h"

#include "base/Log.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace quorvel {

namespace {
// The marks that keep a text out of clipboard managers' history: the common one, and the one
// CopyQ 6 reads (it knows no other).
struct HistoryMark {
    const char* format;
    QByteArray value;
};
const HistoryMark HistoryMarks[] = { { "x-kde-passwordManagerHint", QByteArrayLiteral("secret") },
    { "application/x-copyq-hidden", QByteArrayLiteral("1") } };

bool isHistoryMark(const QString& format)
{
    return std::any_of(std::begin(HistoryMarks), std::end(HistoryMarks),
        [&](const HistoryMark& mark) { return format == QLatin1String(mark.format); });
}

QClipboard* clipboard()
{
    return QGuiApplication::clipboard();
}

// A transient text of ours: handed to nobody until served, then for a moment from the first
// read on, which is the target's as it gets the chord (a browser reads twice, some 12 ms
// apart). Clipboard managers that ignore the mark for them read the moment the clipboard
// changes, so they get nothing. Qt converts the data through here for every application
// that asks; the mark itself is always given.
class TransientText final : public QMimeData {
public:
    static constexpr std::chrono::milliseconds FirstReaderWindow { 40 };

    void serve(std::function<void()> fetched)
    {
        m_served = true;
        m_fetched = std::move(fetched);
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType preferredType) const override
    {
        if (isHistoryMark(mimeType))
            return QMimeData::retrieveData(mimeType, preferredType);
        if (!servesNow())
            return {};
        if (m_fetched)
            m_fetched();
        return QMimeData::retrieveData(mimeType, preferredType);
    }

private:
    bool servesNow() const
    {
        if (!m_served)
            return false;
        if (!m_firstRead.isValid())
            m_firstRead.start();
        return m_firstRead.elapsed() <= FirstReaderWindow.count();
    }

    bool m_served = false;
    mutable QElapsedTimer m_firstRead;
    std::function<void()> m_fetched;
};

} // namespace

QtPasteboard::QtPasteboard()
{
    connect(clipboard(), &QClipboard::dataChanged, this, [this] {
        // Our own writes are counted when made; the signal may come at once or later.
        if (!(clipboard()->ownsClipboard() && m_ours && clipboard()->mimeData() == m_ours))
            ++m_changeCount;
    });
}

bool QtPasteboard::isDataFormat(const QString& format)
{
    // X selection targets that are not MIME types (TARGETS, TIMESTAMP, MULTIPLE, SAVE_TARGETS,
    // COMPOUND_TEXT...) describe or steer the transfer; Qt's own image form is a conversion
    // of a real format that is listed as well.
    return format.contains(QLatin1Char('/')) && format != QLatin1String("application/x-qt-image");
}

bool QtPasteboard::budgetLeft() const
{
    return !m_reading.isValid() || m_reading.elapsed() < ReadBudget.count();
}

std::optional<QStringList> QtPasteboard::types()
{
    m_reading.start();
    if (!clipboard()->ownsClipboard() && m_ownerAnswers && !m_ownerAnswers(ReadBudget))
        return std::nullopt;
    const QMimeData* data = clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return std::nullopt;
    QStringList result;
    for (const QString& format : data->formats())
        if (isDataFormat(format) && !result.contains(format))
            result << format;
    return result;
}

std::optional<QByteArray> QtPasteboard::data(const QString& type)
{
    if (!budgetLeft())
        return std::nullopt;
    const QMimeData* data = clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    QByteArray bytes = data->data(type);
    if (bytes.isNull())
        return std::nullopt;
    return bytes;
}

std::optional<QString> QtPasteboard::string()
{
    // {{clipboard}} in a snippet: an owner that does not answer gives an empty text at once.
    if (!clipboard()->ownsClipboard() && m_ownerAnswers && !m_ownerAnswers(TextReadBudget)) {
        logLine(QStringLiteral("[Pasteboard] The clipboard's owner did not answer; its text is taken as empty"));
        return std::nullopt;
    }
    const QMimeData* data = clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void QtPasteboard::write(const std::vector<PasteboardItem>& items)
{
    if (items.empty()) {
        ++m_changeCount;
        m_ours = nullptr;
        clipboard()->clear(QClipboard::Clipboard);
        return;
    }
    auto* data = new QMimeData;
    for (const PasteboardItem& item : items)
        data->setData(item.type, item.data);
    setContents(data);
}

void QtPasteboard::writeString(const QString& text, bool transient)
{
    QMimeData* data = transient ? new TransientText : new QMimeData;
    data->setText(text);
    // Clipboard managers leave a text so marked out of their history.
    if (transient) {
        for (const HistoryMark& mark : HistoryMarks)
            data->setData(QLatin1String(mark.format), mark.value);
    }
    setContents(data);
}

void QtPasteboard::serveTransientText(std::function<void()> fetched)
{
    auto* text = dynamic_cast<TransientText*>(m_ours.data());
    if (!text || !clipboard()->ownsClipboard())
        return;
    // The clipboard may keep our data after we are gone, until the program ends.
    text->serve([self = QPointer(this), fetched = std::move(fetched)] {
        if (!self.isNull() && fetched)
            fetched();
    });
}

void QtPasteboard::setContents(QMimeData* data)
{
    ++m_changeCount;
    m_ours = data;
    clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace quorvel
