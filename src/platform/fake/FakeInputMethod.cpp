#include "FakeInputMethod.h"

#include "base/Text.h"
#include "platform/KeyCodes.h"

namespace quorvel::fake {

void FakeInputMethod::focusField(const Field& field)
{
    endFocus();
    m_field = field;
    m_focused = true;
    if (onFocusChanged)
        onFocusChanged();
}

void FakeInputMethod::focusOut()
{
    endFocus();
    if (onFocusChanged)
        onFocusChanged();
}

void FakeInputMethod::reset()
{
    // Applications commit a pre-edit shown in commit mode themselves when they reset.
    m_field.text += m_composition;
    m_composition.clear();
    if (onFocusChanged)
        onFocusChanged();
}

void FakeInputMethod::turnIntoPasswordField()
{
    m_field.kind = FieldKind::Password;
    m_field.text += m_composition;
    m_composition.clear();
    m_candidates.reset();
    if (onFocusChanged)
        onFocusChanged();
}

// What a focused application does with a pre-edit when it loses the focus: keep it as text.
void FakeInputMethod::endFocus()
{
    if (m_focused)
        m_field.text += m_composition;
    m_composition.clear();
    m_candidates.reset();
    m_focused = false;
}

bool FakeInputMethod::pressKey(int64_t keyCode, uint64_t flags, std::optional<QString> characters)
{
    const bool seen = m_selected && m_focused && isEnabled() && !isSecureInputActive();
    if (seen) {
        TapEvent event;
        if (m_shortcut && keyCode == int64_t(m_shortcut->keysym) && flags == m_shortcut->modifiers)
            event.type = TapEvent::Type::Shortcut;
        event.keyCode = keyCode;
        event.flags = flags;
        event.characters = characters;
        if (m_callback(event))
            return true;
    }
    deliver(keyCode, characters);
    return false;
}

void FakeInputMethod::typeText(const QString& text)
{
    for (const QString& character : text::graphemes(text)) {
        if (character == QStringLiteral(" "))
            pressKey(keys::Space, 0, character);
        else if (character == QStringLiteral("\n"))
            pressKey(keys::Return, 0, QStringLiteral("\r"));
        else if (character == QStringLiteral("\t"))
            pressKey(keys::Tab, 0, character);
        else
            pressKey(keys::Other, 0, character);
    }
}

void FakeInputMethod::deliver(int64_t keyCode, const std::optional<QString>& characters)
{
    if (!m_focused)
        return;
    switch (keyCode) {
    case keys::Delete:
        m_field.text = text::withoutLastGrapheme(m_field.text);
        return;
    case keys::Return:
    case keys::Tab:
    case keys::Escape:
    case keys::Left:
    case keys::Right:
    case keys::Up:
    case keys::Down:
        m_passedKeys.push_back(keyCode);
        return;
    default:
        if (characters)
            m_field.text += *characters;
    }
}

FocusedField FakeInputMethod::focusedField()
{
    if (!m_focused)
        return {};
    return { m_field.applicationId, m_field.kind, m_field.caret, m_field.text };
}

bool FakeInputMethod::compose(const QString& typed)
{
    if (typed.isEmpty())
        m_field.text += m_composition;
    m_composition = typed;
    return true;
}

void FakeInputMethod::replace(const ShortcodeReplacement& replacement, Done done)
{
    const bool focused = m_focused;
    if (focused) {
        m_composition.clear();
        m_field.text += replacement.text();
    }
    if (done)
        done(focused ? ReplacementOutcome::Replaced : ReplacementOutcome::NotReplaced);
}

bool FakeInputMethod::undo(const InsertedExpansion& expansion, Done done)
{
    if (!m_focused || isSecureInputActive() || !m_field.text.endsWith(expansion.inserted))
        return false;
    m_field.text.chop(expansion.inserted.size());
    m_field.text += expansion.typed;
    if (done)
        done(ReplacementOutcome::Replaced);
    return true;
}

bool FakeInputMethod::create(Callback callback)
{
    m_callback = std::move(callback);
    m_enabled = true;
    return true;
}

void FakeInputMethod::showCandidates(const QString& header, const QList<Row>& rows, int selected)
{
    m_candidates = Candidates { header, rows, selected };
}

} // namespace quorvel::fake
