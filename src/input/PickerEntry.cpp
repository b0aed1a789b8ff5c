#include "PickerEntry.h"

#include "TriggerDetector.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"

namespace quorvel {

namespace {
constexpr uint64_t kCancellingModifiers = keys::ControlMask | keys::AltMask | keys::SuperMask;
} // namespace

void PickerEntry::open()
{
    setQuery(QString());
}

bool PickerEntry::handleKey(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)
{
    if (!isOpen())
        return false;
    if ((flags & kCancellingModifiers) != 0) {
        cancel();
        return false;
    }
    switch (keyCode) {
    case keys::Up:
    case keys::Down:
        return true;
    case keys::Escape:
        cancel();
        return true;
    case keys::Return:
    case keys::Tab:
        confirm();
        return true;
    case keys::Delete:
        if (m_query->isEmpty())
            cancel();
        else
            setQuery(text::withoutLastGrapheme(*m_query));
        return true;
    case keys::Space:
        // Between words only: never first, never two in a row.
        if (!m_query->isEmpty() && !m_query->endsWith(u' '))
            setQuery(*m_query + u' ');
        return true;
    default:
        return handleCharacters(characters);
    }
}

// Other characters (punctuation) are swallowed: the user is typing to the picker.
bool PickerEntry::handleCharacters(const std::optional<QString>& characters)
{
    if (!characters) {
        cancel();
        return false;
    }
    if (text::graphemeCount(*characters) != 1 || !TriggerDetector::extendsQuery(*characters))
        return true;
    const QString candidate = *m_query + *characters;
    if (text::graphemeCount(candidate) <= TriggerDetector::MaxQueryLength)
        setQuery(candidate);
    return true;
}

void PickerEntry::setQuery(const QString& query)
{
    m_query = query;
    if (onQueryChanged)
        onQueryChanged(query);
}

void PickerEntry::confirm()
{
    const QString query = *m_query;
    m_query.reset();
    if (onConfirm)
        onConfirm(query);
}

void PickerEntry::cancel()
{
    m_query.reset();
    if (onCancel)
        onCancel();
}

} // namespace quorvel
