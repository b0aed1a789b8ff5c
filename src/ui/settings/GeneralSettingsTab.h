#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

class UserDefaults;

class LoginItem;
class TriggerCharacterSetting;
class UpdaterService;

// The General tab: launch at login, the trigger character, the default skin tone, the menu
// bar icon preference, the version line and the update check. Every control writes at once.
class GeneralSettingsTab final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool showMenuBarIcon READ showMenuBarIcon WRITE setShowMenuBarIcon NOTIFY showMenuBarIconChanged)
    Q_PROPERTY(QString triggerCharacter READ triggerCharacter WRITE setTriggerCharacter NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QStringList triggerChoices READ triggerChoices CONSTANT)
    Q_PROPERTY(QString triggerCaption READ triggerCaption NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QString productCaption READ productCaption NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    // The position of the default tone among the choices: 0 for none, then light to dark.
    Q_PROPERTY(int defaultSkinTone READ defaultSkinTone WRITE setDefaultSkinTone NOTIFY defaultSkinToneChanged)
    // The six choices in order, each a map of its glyph (a waving hand in that tone) and name.
    Q_PROPERTY(QVariantList skinToneChoices READ skinToneChoices CONSTANT)

public:
    // Reads the login item's status now; it is not read again while the tab lives.
    GeneralSettingsTab(UserDefaults& defaults, LoginItem& loginItem, TriggerCharacterSetting& trigger,
        UpdaterService& updates, QObject* parent = nullptr);

    bool launchAtLogin() const { return m_launchAtLogin; }
    // Registers or unregisters the login item; on failure the switch falls back to the
    // item's actual state.
    void setLaunchAtLogin(bool launch);
    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool show);
    QString triggerCharacter() const;
    // Only the three choices are stored; anything else is ignored.
    void setTriggerCharacter(const QString& character);
    QStringList triggerChoices() const;
    QString triggerCaption() const;
    QString productCaption() const;
    QString versionLine() const;
    int defaultSkinTone() const;
    // A position outside the choices is ignored.
    void setDefaultSkinTone(int tone);
    QVariantList skinToneChoices() const;

    Q_INVOKABLE void checkForUpdates();

signals:
    void launchAtLoginChanged();
    void showMenuBarIconChanged();
    void triggerCharacterChanged();
    void defaultSkinToneChanged();

private:
    void assignLaunchAtLogin(bool launch);

    LoginItem& m_loginItem;
    UserDefaults& m_defaults;
    TriggerCharacterSetting& m_trigger;
    UpdaterService& m_updates;
    bool m_launchAtLogin = false;
};

} // namespace quorvel
