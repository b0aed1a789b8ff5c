#include "GeneralSettingsTab.h"

#include "SettingsText.h"
#include "TriggerCharacterSetting.h"
#include "base/Log.h"
#include "data/SkinTones.h"
#include "platform/LoginItem.h"
#include "preferences/Preferences.h"
#include "updates/UpdaterService.h"

#include <QSysInfo>

namespace quorvel {

namespace {

const QStringList kTriggerChoices { QStringLiteral(":"), QStringLiteral(";"), QStringLiteral("/") };
constexpr int kSkinToneCount = 6;

// The desktop this build runs on, as the product line names it.
QString desktopName()
{
    if (QSysInfo::productType() == u"macos")
        return QStringLiteral("macOS");
    if (QSysInfo::kernelType() == u"linux")
        return QStringLiteral("Linux");
    return QSysInfo::prettyProductName();
}

} // namespace

GeneralSettingsTab::GeneralSettingsTab(UserDefaults& defaults, LoginItem& loginItem, TriggerCharacterSetting& trigger,
    UpdaterService& updates, QObject* parent)
    : QObject(parent)
    , m_loginItem(loginItem)
    , m_defaults(defaults)
    , m_trigger(trigger)
    , m_updates(updates)
    , m_launchAtLogin(loginItem.status() == LoginItem::Status::Enabled)
{
    connect(&m_trigger, &TriggerCharacterSetting::changed, this, &GeneralSettingsTab::triggerCharacterChanged);
}

void GeneralSettingsTab::setLaunchAtLogin(bool launch)
{
    assignLaunchAtLogin(launch);
    LoginItem& item = m_loginItem;
    const std::optional<QString> error = launch ? item.registerItem() : item.unregisterItem();
    if (!error)
        return;
    logLine(QStringLiteral("[Settings] Failed to update launch at login: ") + *error);
    assignLaunchAtLogin(item.status() == LoginItem::Status::Enabled);
}

void GeneralSettingsTab::assignLaunchAtLogin(bool launch)
{
    m_launchAtLogin = launch;
    emit launchAtLoginChanged();
}

bool GeneralSettingsTab::showMenuBarIcon() const
{
    return Preferences(m_defaults).showMenuBarIcon();
}

void GeneralSettingsTab::setShowMenuBarIcon(bool show)
{
    Preferences(m_defaults).setShowMenuBarIcon(show);
    emit showMenuBarIconChanged();
}

QString GeneralSettingsTab::triggerCharacter() const
{
    return m_trigger.stored();
}

void GeneralSettingsTab::setTriggerCharacter(const QString& character)
{
    if (kTriggerChoices.contains(character))
        m_trigger.store(character);
}

QStringList GeneralSettingsTab::triggerChoices() const
{
    return kTriggerChoices;
}

QString GeneralSettingsTab::triggerCaption() const
{
    return tr("Type %1 to trigger autocomplete")
        .arg(settingsText::wrappedTrigger(triggerCharacter(), tr("shortcode", "the example shortcode")));
}

QString GeneralSettingsTab::productCaption() const
{
    return tr("System-wide %1 autocomplete for %2")
        .arg(settingsText::wrappedTrigger(triggerCharacter(), tr("shortcode", "the example shortcode")), desktopName());
}

QString GeneralSettingsTab::versionLine() const
{
    return tr("Version %1 (%2)").arg(UpdaterService::currentVersion(), UpdaterService::buildNumber());
}

int GeneralSettingsTab::defaultSkinTone() const
{
    return static_cast<int>(Preferences(m_defaults).defaultSkinTone());
}

void GeneralSettingsTab::setDefaultSkinTone(int tone)
{
    if (tone < 0 || tone >= kSkinToneCount)
        return;
    Preferences(m_defaults).setDefaultSkinTone(static_cast<SkinTone>(tone));
    emit defaultSkinToneChanged();
}

QVariantList GeneralSettingsTab::skinToneChoices() const
{
    const QString names[kSkinToneCount] = { tr("None", "no skin tone: the plain yellow emoji"), tr("Light"),
        tr("Medium-light"), tr("Medium"), tr("Medium-dark"), tr("Dark") };
    QVariantList choices;
    for (int tone = 0; tone < kSkinToneCount; ++tone)
        choices.append(QVariantMap { { QStringLiteral("glyph"), withSkinTone(QStringLiteral("👋"), SkinTone(tone)) },
            { QStringLiteral("name"), names[tone] } });
    return choices;
}

void GeneralSettingsTab::checkForUpdates()
{
    m_updates.checkForUpdates();
}

} // namespace quorvel
