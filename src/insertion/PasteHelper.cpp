#include "PasteHelper.h"

#include "platform/KeyCodes.h"
#include "platform/KeySynthesizer.h"
#include "platform/Scheduler.h"

namespace quorvel {

PasteHelper::PasteHelper(Pasteboard& pasteboard, KeySynthesizer& keySynthesizer, Scheduler& scheduler)
    : m_pasteboard(pasteboard)
    , m_keySynthesizer(keySynthesizer)
    , m_scheduler(scheduler)
{
}

PasteHelper::~PasteHelper()
{
    if (m_busy && m_ownChangeCount)
        restore();
}

void PasteHelper::paste(qsizetype deleteCount, const QString& text)
{
    whenIdle([this, deleteCount, text] { start(deleteCount, text); });
}

void PasteHelper::whenIdle(std::function<void()> work)
{
    if (m_busy) {
        m_waiting.push_back(std::move(work));
        return;
    }
    work();
}

void PasteHelper::start(qsizetype deleteCount, const QString& text)
{
    m_busy = true;
    m_snapshot = savePasteboard();
    m_ownChangeCount.reset();
    sendBackspaces(deleteCount);
    const auto delay = PerDeletedCharacter * deleteCount + BeforeWrite;
    m_scheduler.callAfter(delay, m_lifetime.guard([this, text] { writeText(text); }));
}

void PasteHelper::writeText(const QString& text)
{
    // Marked transient so that clipboard managers keep it out of their history.
    m_pasteboard.writeString(text, true);
    m_ownChangeCount = m_pasteboard.changeCount();
    m_scheduler.callAfter(BeforeChord, m_lifetime.guard([this] {
        sendPasteShortcut();
        m_scheduler.callAfter(BeforeRestore, m_lifetime.guard([this] {
            restore();
            finish();
        }));
    }));
}

void PasteHelper::restore()
{
    // Someone copied something after our write: that is the clipboard the user wants now.
    if (m_ownChangeCount && m_pasteboard.changeCount() == *m_ownChangeCount)
        restorePasteboard(m_snapshot);
    m_snapshot.clear();
    m_ownChangeCount.reset();
}

void PasteHelper::finish()
{
    m_busy = false;
    while (!m_busy && !m_waiting.empty()) {
        std::function<void()> next = std::move(m_waiting.front());
        m_waiting.pop_front();
        next();
    }
}

std::vector<PasteboardItem> PasteHelper::savePasteboard()
{
    std::vector<PasteboardItem> items;
    for (const QString& type : m_pasteboard.types().value_or(QStringList {})) {
        if (std::optional<QByteArray> data = m_pasteboard.data(type))
            items.push_back({ type, *data });
    }
    return items;
}

void PasteHelper::restorePasteboard(const std::vector<PasteboardItem>& items)
{
    m_pasteboard.write(items);
}

void PasteHelper::sendBackspaces(qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        // A press that cannot be made is skipped; its partner is still posted.
        m_keySynthesizer.postKey(keys::Delete, true, 0);
        m_keySynthesizer.postKey(keys::Delete, false, 0);
    }
}

void PasteHelper::sendPasteShortcut()
{
    // The command flag alone, whatever the user holds.
    m_keySynthesizer.postKey(keys::V, true, keys::SuperMask);
    m_keySynthesizer.postKey(keys::V, false, keys::SuperMask);
}

} // namespace quorvel
