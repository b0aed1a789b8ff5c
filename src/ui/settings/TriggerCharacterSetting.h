#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

class UserDefaults;

// The trigger character as the settings window draws it. The General tab writes it through
// here, so every tab that shows triggers (":shrug:") redraws at once.
class TriggerCharacterSetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    // The trigger character in use (Preferences::currentTriggerCharacter).
    Q_PROPERTY(QString current READ current NOTIFY changed)

public:
    explicit TriggerCharacterSetting(UserDefaults& defaults, QObject* parent = nullptr);

    QString current() const;
    // The stored text as it is, ":" when absent: what the General tab's radio group shows.
    QString stored() const;
    void store(const QString& character);
    // ":text:" with the current trigger character.
    Q_INVOKABLE QString wrap(const QString& text) const;

signals:
    void changed();

private:
    UserDefaults& m_defaults;
};

} // namespace quorvel
