#include "PasteHelper.h"

#include "base/Log.h"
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
    paste(Job { deleteCount, text, {}, {}, false });
}

void PasteHelper::paste(Job job)
{
    whenIdle([this, job = std::move(job)] { start(job); });
}

void PasteHelper::whenIdle(std::function<void()> work)
{
    if (m_busy) {
        m_waiting.push_back(std::move(work));
        return;
    }
    work();
}

void PasteHelper::start(const Job& job)
{
    m_busy = true;
    if (!isStillWanted(job)) {
        conclude(job, false);
        return;
    }
    m_ownChangeCount.reset();
    sendBackspaces(job.deleteCount);
    const auto delay = PerDeletedCharacter * job.deleteCount + BeforeWrite;
    m_scheduler.callAfter(delay, m_lifetime.guard([this, job] { job.typed ? typeText(job) : writeText(job); }));
}

void PasteHelper::typeText(const Job& job)
{
    if (!isStillWanted(job) || !m_keySynthesizer.typeText(job.text)) {
        conclude(job, false);
        return;
    }
    // The typed keys still pass the tap on their way to the application: until they have, a
    // change of the tap's grabs would catch one of them and take it for the user's.
    m_scheduler.callAfter(AfterTyping, m_lifetime.guard([this, job] { conclude(job, true); }));
}

void PasteHelper::writeText(const Job& job)
{
    m_snapshot = savePasteboard();
    // Marked transient so that clipboard managers keep it out of their history.
    m_pasteboard.writeString(job.text, true);
    m_ownChangeCount = m_pasteboard.changeCount();
    m_scheduler.callAfter(BeforeChord, m_lifetime.guard([this, job] { sendChord(job); }));
}

void PasteHelper::sendChord(const Job& job)
{
    const bool wanted = isStillWanted(job) && !clipboardTaken();
    if (!wanted) {
        conclude(job, false);
        return;
    }
    awaitFetch(job);
    sendPasteShortcut();
}

// The paste is done once the target has read our text: only then does `done` hear of it.
void PasteHelper::awaitFetch(const Job& job)
{
    const uint64_t paste = ++m_pasteNumber;
    m_pasteboard.serveTransientText(m_lifetime.guard([this, paste, job] {
        m_scheduler.callAfter(AfterFetch, m_lifetime.guard([this, paste, job] { restoreAfterPaste(paste, job); }));
    }));
    m_scheduler.callAfter(FetchTimeout, m_lifetime.guard([this, paste, job] { restoreAfterPaste(paste, job); }));
}

void PasteHelper::restoreAfterPaste(uint64_t paste, const Job& job)
{
    if (paste != m_pasteNumber || !m_busy)
        return;
    ++m_pasteNumber;
    conclude(job, true);
}

bool PasteHelper::isStillWanted(const Job& job)
{
    if (!job.stillWanted || job.stillWanted())
        return true;
    logLine(QStringLiteral("[PasteHelper] The paste is no longer wanted where it was meant to go — nothing pasted"));
    return false;
}

// Someone copied between our write and the chord: the chord would paste their copy.
bool PasteHelper::clipboardTaken()
{
    if (m_ownChangeCount && m_pasteboard.changeCount() == *m_ownChangeCount)
        return false;
    logLine(QStringLiteral("[PasteHelper] Another application took the clipboard before the paste — nothing pasted"));
    return true;
}

// The user's clipboard back (where we changed it), then the caller told, then the next paste.
void PasteHelper::conclude(const Job& job, bool pasted)
{
    restore();
    if (job.done)
        job.done(pasted);
    finish();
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

void PasteHelper::passOn(int64_t keyCode)
{
    m_keySynthesizer.postKey(keyCode, true, 0);
    m_keySynthesizer.postKey(keyCode, false, 0);
}

void PasteHelper::sendPasteShortcut()
{
    // The command flag alone, whatever the user holds.
    m_keySynthesizer.postKey(keys::V, true, keys::SuperMask);
    m_keySynthesizer.postKey(keys::V, false, keys::SuperMask);
}

} // namespace quorvel
