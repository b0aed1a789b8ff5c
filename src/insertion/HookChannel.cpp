#include "HookChannel.h"

#include "base/Text.h"
#include "insertion/AccessibilityHelper.h"
#include "insertion/TextReplacer.h"
#include "platform/Workspace.h"

namespace quorvel {

HookChannel::HookChannel(
    EventTap& eventTap, Workspace& workspace, AccessibilityHelper& accessibilityHelper, TextReplacer& textReplacer)
    : m_eventTap(eventTap)
    , m_workspace(workspace)
    , m_accessibilityHelper(accessibilityHelper)
    , m_textReplacer(textReplacer)
{
}

std::optional<QString> HookChannel::applicationId()
{
    const std::optional<RunningApplication> application = m_workspace.frontmostApplication();
    return application ? application->bundleIdentifier : std::nullopt;
}

FocusedField HookChannel::focusedField()
{
    FocusedField field;
    field.applicationId = applicationId();
    // The role is asked afresh: a page script may have turned the focused input into a
    // password field without the application saying so.
    if (m_textReplacer.passwordFieldHasFocus())
        field.kind = FieldKind::Password;
    field.caret = m_accessibilityHelper.caretRect();
    return field;
}

// Counts what the user typed in user-perceived characters, the trigger included: that many
// Backspaces remove it on the paste path.
void HookChannel::replace(const ShortcodeReplacement& replacement, Done done)
{
    // Without a trigger nothing was typed into the field (the picker): nothing to delete.
    const qsizetype count = text::graphemeCount(replacement.query) + (replacement.trigger.isEmpty() ? 0 : 1);
    holdKeysDuring(
        [this, &replacement, count](Done landed) {
            m_textReplacer.replace(count, replacement.text, replacement.confirmedWithTrigger,
                { replacement.trigger, replacement.query, replacement.confirmingKey }, std::move(landed));
        },
        std::move(done));
}

bool HookChannel::undo(const InsertedExpansion& expansion, Done done)
{
    if (m_eventTap.isSecureInputActive())
        return false;
    const qsizetype backspaces = backspacesFor(expansion.inserted);
    holdKeysDuring([this, &expansion, backspaces](
                       Done landed) { m_textReplacer.revert(expansion, backspaces, std::move(landed)); },
        std::move(done));
    return true;
}

// The user's keys wait until the change has landed: typed meanwhile, they would reach the
// field between our Backspaces and our text.
void HookChannel::holdKeysDuring(const std::function<void(Done)>& work, Done done)
{
    m_eventTap.holdUserKeys(true);
    EventTap& eventTap = m_eventTap;
    // The caller hears first: a Backspace held meanwhile must find the tap ready to withhold
    // it for an undo when it is typed again.
    work([&eventTap, done = std::move(done)](ReplacementOutcome outcome) {
        // The caller's Backspace reserved for an undo and the hold's end make one grab change.
        const GrabBatch batch(eventTap);
        if (done)
            done(outcome);
        eventTap.holdUserKeys(false);
    });
}

// A Backspace takes one code point in Qt, in terminals and mostly in GTK (an emoji and its skin
// tone one by one), and a whole emoji in a browser, even where it shows its fields to no one
// (Chromium without accessibility).
qsizetype HookChannel::backspacesFor(const QString& inserted) const
{
    const std::optional<RunningApplication> application = m_workspace.frontmostApplication();
    const ElementRef element = m_accessibilityHelper.focusedElement();
    const bool web
        = (application && application->isWebBrowser) || (element && m_accessibilityHelper.isWebTextElement(element));
    return web ? text::graphemeCount(inserted) : text::codePointCount(inserted);
}

} // namespace quorvel
