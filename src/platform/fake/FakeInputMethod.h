#pragma once

#include "platform/CandidateList.h"
#include "platform/InputChannel.h"

#include <vector>

namespace quorvel::fake {

// An input-method channel and the text field of the application it serves, in memory. The
// test side plays the user and the application: it focuses a field, types keys (each goes
// to the channel's callback first; a key not withheld reaches the field, which edits its
// text) and reads back the field, the composition shown and the candidate list.
//
// The field: committed text and keys not withheld are appended (the caret stays at its end); Delete removes the last
// user-perceived character; Return, Tab, Escape and the arrows are recorded in passedKeys()
// and change nothing. A composition is shown apart from the text, as an application shows
// an input method's pre-edit, and is never part of text().
class FakeInputMethod final : public InputChannel, public EventTap, public CandidateList {
public:
    struct Field {
        std::optional<QString> applicationId;
        FieldKind kind = FieldKind::Plain;
        std::optional<Rect> caret;
        QString text;
    };
    struct Candidates {
        QString header;
        QList<Row> rows;
        int selected = -1;
    };

    // Control side: the application.
    // The user chose this input method (or another one): only then does it see keys.
    void setSelected(bool selected) { m_selected = selected; }
    // A field gains the focus (focus in), or none has it (focus out).
    void focusField(const Field& field);
    void focusOut();
    // The application resets the input context (a click in the field moves the caret).
    void reset();
    // The focused field turns into a password field (a page script changes the input's
    // type); the input method ends the entry as a real one does.
    void turnIntoPasswordField();
    const Field& field() const { return m_field; }
    // The application changes the focused field's text itself (a script, an autocorrection).
    void setFieldText(const QString& text) { m_field.text = text; }
    bool hasFocus() const { return m_focused; }
    // What the field shows as the composition now.
    const QString& composition() const { return m_composition; }
    const std::optional<Candidates>& candidates() const { return m_candidates; }
    const std::vector<int64_t>& passedKeys() const { return m_passedKeys; }
    // The key handler installed through create(), or null.
    const Callback& callback() const { return m_callback; }

    // Control side: the user. Returns true when the key was withheld. A key whose code and
    // flags are the reserved combination's keysym and modifiers comes as a Shortcut event.
    bool pressKey(int64_t keyCode, uint64_t flags = 0, std::optional<QString> characters = std::nullopt);
    // One key per user-perceived character; " ", "\n" and "\t" as Space, Return and Tab.
    void typeText(const QString& text);

    // InputChannel
    EventTap& keys() override { return *this; }
    bool servesFocusedField() const override { return m_selected && m_focused && exists(); }
    std::optional<QString> applicationId() override { return m_field.applicationId; }
    FocusedField focusedField() override;
    bool compose(const QString& typed) override;
    void replace(const ShortcodeReplacement& replacement, Done done) override;
    // As an application that tells its surrounding text: the inserted text must end the field.
    bool undo(const InsertedExpansion& expansion, Done done) override;

    // EventTap
    bool create(Callback callback) override;
    void destroy() override { m_callback = nullptr; }
    bool exists() const override { return static_cast<bool>(m_callback); }
    bool isEnabled() const override { return exists() && m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    void setWithholdableKeys(const std::vector<int64_t>&) override { }
    void setShortcut(const std::optional<KeyChord>& chord) override { m_shortcut = chord; }
    bool isShortcutHeldElsewhere() const override { return false; }
    bool isSecureInputActive() const override { return m_focused && m_field.kind == FieldKind::Password; }
    void holdUserKeys(bool) override { }

    // CandidateList
    void showCandidates(const QString& header, const QList<Row>& rows, int selected) override;
    void hideCandidates() override { m_candidates.reset(); }

private:
    void deliver(int64_t keyCode, const std::optional<QString>& characters);
    void endFocus();

    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = true;
    bool m_focused = false;
    Field m_field;
    QString m_composition;
    std::optional<Candidates> m_candidates;
    std::vector<int64_t> m_passedKeys;
    std::optional<KeyChord> m_shortcut;
};

} // namespace quorvel::fake
