#include "OnboardingModel.h"

#include <QSysInfo>
#include <QVariantMap>

namespace quorvel {

namespace {
// The name of the system the program runs on, for the welcome line.
QString systemName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("macOS");
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    return QStringLiteral("Linux");
}

QVariantMap permissionRow(
    const QString& title, const QString& detail, bool granted, const QString& icon, const QString& tint)
{
    return {
        { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail },
        { QStringLiteral("granted"), granted },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("tint"), tint },
    };
}
} // namespace

OnboardingModel::OnboardingModel(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_preferences(platform.userDefaults)
    , m_permissions(platform)
    , m_trigger(m_preferences.currentTriggerCharacter())
{
    connect(&m_permissions, &PermissionStatus::changed, this, &OnboardingModel::permissionsChanged);
    connect(&m_permissions, &PermissionStatus::refreshed, this, &OnboardingModel::readTriggerCharacter);
}

OnboardingModel::~OnboardingModel() = default;

QString OnboardingModel::primaryButtonTitle() const
{
    return isLastStep() ? QStringLiteral("Get Started") : QStringLiteral("Continue");
}

QVariantList OnboardingModel::permissionRows() const
{
    return {
        permissionRow(QStringLiteral("Input Monitoring"), QStringLiteral("Detects when you type shortcodes"),
            hasInputMonitoring(), m_permissions.inputMonitoringIcon(), m_permissions.inputMonitoringTint()),
        permissionRow(QStringLiteral("Accessibility"), QStringLiteral("Positions the popup and inserts text"),
            hasAccessibility(), m_permissions.accessibilityIcon(), m_permissions.accessibilityTint()),
    };
}

QString OnboardingModel::welcomeLine() const
{
    return QStringLiteral("System-wide ") + m_trigger + QStringLiteral("shortcode") + m_trigger
        + QStringLiteral(" autocomplete for ") + systemName();
}

QString OnboardingModel::tryItLine() const
{
    return QStringLiteral("Type ") + m_trigger + QStringLiteral("smile") + m_trigger
        + QStringLiteral(" in any text field");
}

void OnboardingModel::goForward()
{
    setCurrentStep(m_currentStep + 1);
}

void OnboardingModel::goBack()
{
    setCurrentStep(m_currentStep - 1);
}

void OnboardingModel::activatePrimaryButton()
{
    if (isLastStep())
        getStarted();
    else
        goForward();
}

void OnboardingModel::getStarted()
{
    m_preferences.setHasCompletedOnboarding(true);
    emit finished();
}

void OnboardingModel::grant(int row)
{
    if (row == 0 && !hasInputMonitoring())
        m_platform.permissions.openInputMonitoringSettings();
    else if (row == 1 && !hasAccessibility())
        m_platform.permissions.requestAccessibility();
}

void OnboardingModel::setCurrentStep(int step)
{
    readTriggerCharacter();
    if (step == m_currentStep)
        return;
    m_currentStep = step;
    emit currentStepChanged();
}

void OnboardingModel::readTriggerCharacter()
{
    const QString trigger = m_preferences.currentTriggerCharacter();
    if (trigger == m_trigger)
        return;
    m_trigger = trigger;
    emit triggerCharacterChanged();
}

} // namespace quorvel
