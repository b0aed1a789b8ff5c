#include "FakePasteboard.h"

namespace quorvel::fake {

void FakePasteboard::simulateOtherApplicationWrite(std::vector<PasteboardItem> items)
{
    replace(std::move(items), false, true);
}

void FakePasteboard::simulateOtherApplicationWriteString(const QString& text)
{
    replace({ PasteboardItem { kPlainTextType, text.toUtf8() } }, false, true);
}

void FakePasteboard::setDataUnavailable(const QString& type, bool unavailable)
{
    if (unavailable)
        m_unavailable.insert(type);
    else
        m_unavailable.erase(type);
}

std::optional<QString> FakePasteboard::peekString() const
{
    const PasteboardItem* item = find(kPlainTextType);
    if (!item || m_unavailable.contains(kPlainTextType))
        return std::nullopt;
    return QString::fromUtf8(item->data);
}

std::optional<QString> FakePasteboard::fetchString()
{
    if (m_withheld)
        return std::nullopt;
    std::optional<QString> text = peekString();
    // A copy: the listener may write the clipboard, which drops it.
    if (!text)
        return text;
    const std::function<void()> fetched = std::exchange(m_fetched, nullptr);
    // Served to the first reader only.
    m_withheld = m_transient;
    if (fetched)
        fetched();
    return text;
}

void FakePasteboard::serveTransientText(std::function<void()> fetched)
{
    if (!m_withheld)
        return;
    m_withheld = false;
    m_fetched = std::move(fetched);
}

std::optional<QStringList> FakePasteboard::types()
{
    if (m_typesUnavailable)
        return std::nullopt;
    QStringList result;
    for (const PasteboardItem& item : m_items)
        result.append(item.type);
    return result;
}

std::optional<QByteArray> FakePasteboard::data(const QString& type)
{
    const PasteboardItem* item = find(type);
    if (!item || m_unavailable.contains(type))
        return std::nullopt;
    return item->data;
}

void FakePasteboard::write(const std::vector<PasteboardItem>& items)
{
    replace(items, false, false);
}

void FakePasteboard::writeString(const QString& text, bool transient)
{
    replace({ PasteboardItem { kPlainTextType, text.toUtf8() } }, transient, false);
    m_withheld = transient;
}

void FakePasteboard::replace(std::vector<PasteboardItem> items, bool transient, bool byOtherApplication)
{
    m_items = std::move(items);
    m_transient = transient;
    m_withheld = false;
    m_fetched = nullptr;
    ++m_changeCount;
    m_history.push_back(PasteboardWrite { m_items, transient, byOtherApplication });
}

const PasteboardItem* FakePasteboard::find(const QString& type) const
{
    for (const PasteboardItem& item : m_items) {
        if (item.type == type)
            return &item;
    }
    return nullptr;
}

} // namespace quorvel::fake
