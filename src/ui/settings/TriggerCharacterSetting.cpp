#include "TriggerCharacterSetting.h"

#include "SettingsText.h"
#include "preferences/Preferences.h"

namespace quorvel {

TriggerCharacterSetting::TriggerCharacterSetting(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
}

QString TriggerCharacterSetting::current() const
{
    return Preferences(m_defaults).currentTriggerCharacter();
}

QString TriggerCharacterSetting::stored() const
{
    return m_defaults.string(prefkeys::TriggerCharacter).value_or(QStringLiteral(":"));
}

void TriggerCharacterSetting::store(const QString& character)
{
    Preferences(m_defaults).setTriggerCharacter(character);
    emit changed();
}

QString TriggerCharacterSetting::wrap(const QString& text) const
{
    return settingsText::wrappedTrigger(current(), text);
}

} // namespace quorvel
