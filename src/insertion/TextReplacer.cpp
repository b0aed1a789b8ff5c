#include "TextReplacer.h"

#include "base/Log.h"
#include "data/TemplateVariables.h"
#include "insertion/AccessibilityHelper.h"
#include "insertion/PasteHelper.h"
#include "platform/EventTap.h"
#include "platform/Scheduler.h"

namespace quorvel {

TextReplacer::TextReplacer(AccessibilityHelper& accessibilityHelper, PasteHelper& pasteHelper, Pasteboard& pasteboard,
    const Clock& clock, Scheduler& scheduler, const EventTap& eventTap)
    : m_accessibilityHelper(accessibilityHelper)
    , m_pasteHelper(pasteHelper)
    , m_pasteboard(pasteboard)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_eventTap(eventTap)
{
}

void TextReplacer::replace(
    qsizetype deleteCount, const QString& replacement, bool confirmedWithTrigger, const TypedShortcode& typed)
{
    const qsizetype count = confirmedWithTrigger ? deleteCount + 1 : deleteCount;
    QString expected = typed.trigger + typed.query;
    if (confirmedWithTrigger)
        expected += typed.trigger;
    m_pasteHelper.whenIdle(
        m_lifetime.guard([this, count, replacement, expected] { run(count, replacement, expected); }));
}

void TextReplacer::run(qsizetype count, const QString& replacement, const QString& expected)
{
    if (passwordFieldHasFocus()) {
        logLine(QStringLiteral("[TextReplacer] A password field has the focus — nothing inserted"));
        return;
    }
    const Job job { count, expected, expandTemplateVariables(replacement, m_pasteboard, m_clock) };
    if (const ElementRef element = m_accessibilityHelper.focusedTextElement())
        attemptDirect(element, job, 0);
    else
        fallBackToPaste(job);
}

void TextReplacer::attemptDirect(const ElementRef& element, const Job& job, int attempt)
{
    switch (m_accessibilityHelper.replaceViaAccessibility(element, job.expected, job.text)) {
    case AccessibilityHelper::Outcome::Replaced:
        logLine(QStringLiteral("[TextReplacer] Replaced via Accessibility API"));
        return;
    case AccessibilityHelper::Outcome::Refused:
        fallBackToPaste(job);
        return;
    case AccessibilityHelper::Outcome::TypedTextMissing:
        break;
    }
    if (attempt >= MaxRetries) {
        logLine(QStringLiteral("[TextReplacer] Typed shortcode not found before the caret — nothing inserted"));
        return;
    }
    m_scheduler.callAfter(
        RetryInterval, m_lifetime.guard([this, element, job, attempt] { attemptDirect(element, job, attempt + 1); }));
}

void TextReplacer::fallBackToPaste(const Job& job)
{
    // The focus may have moved while direct insertion waited for the typed text.
    if (passwordFieldHasFocus()) {
        logLine(QStringLiteral("[TextReplacer] A password field has the focus — nothing inserted"));
        return;
    }
    logLine(QStringLiteral("[TextReplacer] Falling back to paste method"));
    m_pasteHelper.paste(job.count, job.text);
}

bool TextReplacer::passwordFieldHasFocus() const
{
    return m_eventTap.isSecureInputActive()
        || m_accessibilityHelper.isSecureTextElement(m_accessibilityHelper.focusedElement());
}

} // namespace quorvel
