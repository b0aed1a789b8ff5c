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
    const QString& title, const QString& detail, bool granted, const QString& missingIcon, const QString& missingTint)
{
    return {
        { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail },
        { QStringLiteral("granted"), granted },
        { QStringLiteral("icon"), granted ? QStringLiteral("checkmark.circle.fill") : missingIcon },
        { QStringLiteral("tint"), granted ? QStringLiteral("green") : missingTint },
    };
}
} // namespace

OnboardingModel::OnboardingModel(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_preferences(platform.userDefaults)
    , m_hasInputMonitoring(platform.permissions.hasInputMonitoring())
    , m_hasAccessibility(platform.permissions.hasAccessibility())
    , m_trigger(m_preferences.currentTriggerCharacter())
{
    m_timer = platform.scheduler.repeat(RefreshInterval, m_lifetime.guard([this] { refreshPermissions(); }));
}

OnboardingModel::~OnboardingModel()
{
    if (m_timer)
        m_timer->invalidate();
}

QString OnboardingModel::primaryButtonTitle() const
{
    return isLastStep() ? QStringLiteral("Get Started") : QStringLiteral("Continue");
}

QVariantList OnboardingModel::permissionRows() const
{
    return {
        permissionRow(QStringLiteral("Input Monitoring"), QStringLiteral("Detects when you type shortcodes"),
            m_hasInputMonitoring, QStringLiteral("xmark.circle.fill"), QStringLiteral("red")),
        permissionRow(QStringLiteral("Accessibility"), QStringLiteral("Positions the popup and inserts text"),
            m_hasAccessibility, QStringLiteral("minus.circle.fill"), QStringLiteral("yellow")),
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
    if (row == 0 && !m_hasInputMonitoring)
        m_platform.permissions.openInputMonitoringSettings();
    else if (row == 1 && !m_hasAccessibility)
        m_platform.permissions.requestAccessibility();
}

void OnboardingModel::refreshPermissions()
{
    const bool inputMonitoring = m_platform.permissions.hasInputMonitoring();
    const bool accessibility = m_platform.permissions.hasAccessibility();
    readTriggerCharacter();
    if (inputMonitoring == m_hasInputMonitoring && accessibility == m_hasAccessibility)
        return;
    m_hasInputMonitoring = inputMonitoring;
    m_hasAccessibility = accessibility;
    emit permissionsChanged();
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
