#pragma once

#include "platform/InputChannel.h"

namespace quorvel {

class AccessibilityHelper;
class TextReplacer;
class Workspace;

// The keyboard-hook channel: a system-wide tap sees the keys, the accessibility interface
// tells what the focused field is, and the text replacer puts the snippet in place, directly
// or by paste. Every typed key reaches the application, so there is no composition.
class HookChannel final : public InputChannel {
public:
    HookChannel(
        EventTap& eventTap, Workspace& workspace, AccessibilityHelper& accessibilityHelper, TextReplacer& textReplacer);

    EventTap& keys() override { return m_eventTap; }
    bool servesFocusedField() const override { return m_eventTap.exists(); }
    std::optional<QString> applicationId() override;
    FocusedField focusedField() override;
    bool compose(const QString&) override { return false; }
    void replace(const ShortcodeReplacement& replacement, Done done) override;
    bool undo(const InsertedExpansion& expansion, Done done) override;

private:
    void holdKeysDuring(const std::function<void(Done)>& work, Done done);
    qsizetype backspacesFor(const QString& inserted) const;

    EventTap& m_eventTap;
    Workspace& m_workspace;
    AccessibilityHelper& m_accessibilityHelper;
    TextReplacer& m_textReplacer;
};

} // namespace quorvel
