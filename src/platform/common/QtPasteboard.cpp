#include "QtPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quorvel {

namespace {
QClipboard* clipboard()
{
    return QGuiApplication::clipboard();
}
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
    auto* data = new QMimeData;
    data->setText(text);
    // Clipboard managers leave a text so marked out of their history.
    if (transient)
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    setContents(data);
}

void QtPasteboard::setContents(QMimeData* data)
{
    ++m_changeCount;
    m_ours = data;
    clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace quorvel
