#include "TextReplacer.h"

#include "base/Log.h"
#include "data/TemplateVariables.h"
#include "insertion/AccessibilityHelper.h"
#include "insertion/PasteHelper.h"
#include "platform/Clock.h"
#include "platform/EventTap.h"
#include "platform/KeyCodes.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"

namespace quorvel {

TextReplacer::TextReplacer(AccessibilityHelper& accessibilityHelper, PasteHelper& pasteHelper, Pasteboard& pasteboard,
    const Clock& clock, Scheduler& scheduler, const EventTap& eventTap, Workspace& workspace)
    : m_accessibilityHelper(accessibilityHelper)
    , m_pasteHelper(pasteHelper)
    , m_pasteboard(pasteboard)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_eventTap(eventTap)
    , m_workspace(workspace)
{
}

void TextReplacer::replace(qsizetype deleteCount, const QString& replacement, bool confirmedWithTrigger,
    const TypedShortcode& typed, InputChannel::Done done)
{
    replace(
        deleteCount, [this, replacement] { return expandTemplateVariables(replacement, m_pasteboard, m_clock); },
        confirmedWithTrigger, typed, std::move(done));
}

void TextReplacer::replace(qsizetype deleteCount, std::function<QString()> text, bool confirmedWithTrigger,
    const TypedShortcode& typed, InputChannel::Done done)
{
    const qsizetype count = confirmedWithTrigger ? deleteCount + 1 : deleteCount;
    QString expected = typed.trigger + typed.query;
    if (confirmedWithTrigger)
        expected += typed.trigger;
    schedule({ count, expected, std::move(text), typed.confirmingKey, false }, std::move(done));
}

void TextReplacer::revert(const InsertedExpansion& expansion, qsizetype backspaces, InputChannel::Done done)
{
    schedule({ backspaces, expansion.inserted, [typed = expansion.typed] { return typed; }, keys::Delete, true },
        std::move(done));
}

void TextReplacer::schedule(Request request, InputChannel::Done done)
{
    m_pasteHelper.whenIdle(m_lifetime.guard([this, request = std::move(request), done = std::move(done),
                                                target = currentTarget()] { run(request, done, target); }));
}

void TextReplacer::run(const Request& request, const InputChannel::Done& done, const Target& target)
{
    Job job { request.count, request.expected, {}, done, target, request.confirmingKey, request.undo };
    // Each read of the focus is a round trip to the application: one serves both questions.
    const ElementRef focused = m_accessibilityHelper.focusedElement();
    if (isPasswordField(focused)) {
        leaveAlone(job, QStringLiteral("[TextReplacer] A password field has the focus — nothing inserted"));
        return;
    }
    job.text = request.text();
    if (const ElementRef element = m_accessibilityHelper.asTextElement(focused))
        attemptDirect(element, job, 0);
    else
        fallBackToPaste(job);
}

void TextReplacer::attemptDirect(const ElementRef& element, const Job& job, int attempt)
{
    switch (m_accessibilityHelper.replaceViaAccessibility(element, job.expected, job.text)) {
    case AccessibilityHelper::Outcome::Replaced:
        logLine(job.undo ? QStringLiteral("[TextReplacer] Undone via Accessibility API")
                         : QStringLiteral("[TextReplacer] Replaced via Accessibility API"));
        finish(job, ReplacementOutcome::Replaced);
        return;
    case AccessibilityHelper::Outcome::Refused:
        fallBackToPaste(job);
        return;
    case AccessibilityHelper::Outcome::RefusedWithTypedTextSelected: {
        Job overSelection = job;
        overSelection.count = 0; // the paste replaces the selection
        fallBackToPaste(overSelection);
        return;
    }
    case AccessibilityHelper::Outcome::TypedTextMissing:
        break;
    }
    // What an undo removes stood in the field already; there is nothing to wait for.
    if (attempt >= MaxRetries || job.undo) {
        leaveAlone(job,
            job.undo ? QStringLiteral("[TextReplacer] The field changed since the expansion — nothing undone")
                     : QStringLiteral("[TextReplacer] Typed shortcode not found before the caret — nothing inserted"));
        return;
    }
    m_scheduler.callAfter(
        RetryInterval, m_lifetime.guard([this, element, job, attempt] { attemptDirect(element, job, attempt + 1); }));
}

void TextReplacer::fallBackToPaste(const Job& job)
{
    // Backspaces and a paste sent to a hung application would land whenever it wakes, or
    // wherever the user has gone meanwhile; so would the confirming key, acting on what the
    // user no longer looks at. The typed shortcode stays, to be confirmed again.
    if (!m_accessibilityHelper.frontApplicationAnswers()) {
        logLine(QStringLiteral("[TextReplacer] The application does not answer — nothing inserted"));
        finish(job, ReplacementOutcome::NotReplaced);
        return;
    }
    // The focus may have moved while direct insertion waited for the typed text.
    if (passwordFieldHasFocus()) {
        leaveAlone(job, QStringLiteral("[TextReplacer] A password field has the focus — nothing inserted"));
        return;
    }
    // Backspaces delete blindly: an undo checks first wherever the field can be read (web
    // content offers its text, not its editing).
    if (job.undo
        && m_accessibilityHelper.textBeforeCaretDiffers(m_accessibilityHelper.focusedElement(), job.expected)) {
        leaveAlone(job, QStringLiteral("[TextReplacer] The field changed since the expansion — nothing undone"));
        return;
    }
    const bool typed = m_accessibilityHelper.shouldTypeText();
    logLine(typed ? QStringLiteral("[TextReplacer] Typing the text: the application has no paste key")
                  : QStringLiteral("[TextReplacer] Falling back to paste method"));
    // Held by the paste's steps: the platform outlives them, this object may not.
    const Clock& clock = m_clock;
    Workspace& workspace = m_workspace;
    const Target target = job.target;
    // The paste's own steps take time too; the deadline is for waiting before them.
    const auto ownSteps
        = PasteHelper::PerDeletedCharacter * job.count + PasteHelper::BeforeWrite + PasteHelper::BeforeChord;
    const QDateTime deadline = target.confirmedAt.addMSecs((PasteDeadline + ownSteps).count());
    PasteHelper::Job paste { job.count, job.text,
        [&clock, &workspace, target, deadline] {
            const std::optional<RunningApplication> front = workspace.frontmostApplication();
            const bool sameApplication = !target.processId || (front && front->processId == *target.processId);
            return sameApplication && clock.now() <= deadline;
        },
        [job](bool pasted) { finish(job, pasted ? ReplacementOutcome::Pasted : ReplacementOutcome::NotReplaced); },
        typed };
    m_pasteHelper.paste(std::move(paste));
}

TextReplacer::Target TextReplacer::currentTarget() const
{
    const std::optional<RunningApplication> front = m_workspace.frontmostApplication();
    return { front ? std::optional(front->processId) : std::nullopt, m_clock.now() };
}

// Nothing goes in; the key that confirmed was meant for something: it goes on to the field (a
// page's form gets its Return when its field turned into a password field).
void TextReplacer::leaveAlone(const Job& job, const QString& reason)
{
    logLine(reason);
    if (job.confirmingKey != 0)
        m_pasteHelper.passOn(job.confirmingKey);
    finish(job, ReplacementOutcome::NotReplaced);
}

void TextReplacer::finish(const Job& job, ReplacementOutcome outcome)
{
    if (job.done)
        job.done(outcome);
}

bool TextReplacer::passwordFieldHasFocus() const
{
    return isPasswordField(m_accessibilityHelper.focusedElement());
}

bool TextReplacer::isPasswordField(const ElementRef& focused) const
{
    return m_eventTap.isSecureInputActive() || m_accessibilityHelper.isSecureTextElement(focused);
}

} // namespace quorvel
