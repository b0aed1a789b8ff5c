#include "TriggerDetector.h"

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "preferences/Preferences.h"

namespace quorvel {

namespace {
// Shift is left out on purpose: a shifted letter extends the query like an unshifted one.
constexpr uint64_t kCancellingModifiers = keys::ControlMask | keys::AltMask | keys::SuperMask;

char32_t firstScalar(const QString& text)
{
    const QChar first = text.at(0);
    if (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(1));
    return first.unicode();
}

bool isLetterMarkOrNumber(char32_t scalar)
{
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TriggerDetector::extendsQuery(const QString& character)
{
    if (character.size() == 1) {
        const char16_t c = character.at(0).unicode();
        if (c == u'_' || c == u'-' || c == u'+')
            return true;
    }
    return isLetterMarkOrNumber(firstScalar(character));
}

const QString& TriggerDetector::State::query() const
{
    static const QString none;
    return m_query ? *m_query : none;
}

void TriggerDetector::handleKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)
{
    if ((flags & kCancellingModifiers) != 0) {
        if (state.isAccumulating())
            cancel();
        return;
    }
    if (state.isIdle())
        handleIdleKey(characters);
    else
        handleEntryKey(characters, keyCode);
}

// The trigger starts an entry anywhere, also in the middle of a word.
void TriggerDetector::handleIdleKey(const std::optional<QString>& characters)
{
    if (!characters || *characters != m_preferences.currentTriggerCharacter())
        return;
    setQuery(QString());
}

void TriggerDetector::handleEntryKey(const std::optional<QString>& characters, int64_t keyCode)
{
    switch (keyCode) {
    case keys::Down:
    case keys::Up:
        return;
    case keys::Delete:
        if (state.query().isEmpty())
            cancel();
        else
            setQuery(text::withoutLastGrapheme(state.query()));
        return;
    case keys::Escape:
    case keys::Space:
        cancel();
        return;
    case keys::Return:
    case keys::Tab:
        finish();
        return;
    default:
        handleEntryCharacters(characters);
    }
}

void TriggerDetector::handleEntryCharacters(const std::optional<QString>& characters)
{
    if (!characters) {
        cancel();
        return;
    }
    // Before the class test, so a trigger that is itself a letter or "-" confirms.
    if (*characters == m_preferences.currentTriggerCharacter()) {
        finish();
        return;
    }
    if (text::graphemeCount(*characters) != 1 || !extendsQuery(*characters)) {
        cancel();
        return;
    }
    const QString candidate = state.query() + *characters;
    // A combining mark may merge into the last character, so count the whole candidate.
    if (text::graphemeCount(candidate) > MaxQueryLength)
        return;
    setQuery(candidate);
}

// The callback gets its own copy: it may write `state`.
void TriggerDetector::setQuery(const QString& query)
{
    state = State::accumulating(query);
    if (onQueryChanged)
        onQueryChanged(query);
}

// Ends the entry: a non-empty query is confirmed, an empty one cancelled.
void TriggerDetector::finish()
{
    const QString query = state.query();
    state = State::idle();
    if (query.isEmpty()) {
        if (onCancel)
            onCancel();
    } else if (onConfirm) {
        onConfirm(query);
    }
}

void TriggerDetector::cancel()
{
    state = State::idle();
    if (onCancel)
        onCancel();
}

} // namespace quorvel
