#include "TriggerCharacterSetting.h"

#include "SettingsText.h"

namespace quorvel {

TriggerCharacterSetting::TriggerCharacterSetting(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_preferences(defaults)
{
}

QString TriggerCharacterSetting::stored() const
{
    return m_preferences.userDefaults().string(prefkeys::TriggerCharacter).value_or(QStringLiteral(":"));
}

void TriggerCharacterSetting::store(const QString& character)
{
    m_preferences.setTriggerCharacter(character);
    emit changed();
}

QString TriggerCharacterSetting::wrap(const QString& text) const
{
    return settingsText::wrappedTrigger(current(), text);
}

} // namespace quorvel
