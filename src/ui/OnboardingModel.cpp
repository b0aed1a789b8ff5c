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

QVariantMap permissionRow(const QString& title, const QString& detail, bool granted, const QString& icon,
    const QString& tint, const QString& button, bool showsButton)
{
    return {
        { QStringLiteral("title"), title },
        { QStringLiteral("detail"), detail },
        { QStringLiteral("granted"), granted },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("tint"), tint },
        { QStringLiteral("button"), button },
        { QStringLiteral("showsButton"), showsButton },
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

QString OnboardingModel::permissionsTitle() const
{
    return m_permissions.hasKeyboardHook() ? QStringLiteral("Grant Permissions")
                                           : QStringLiteral("Turn On the Input Method");
}

QString OnboardingModel::permissionsLine() const
{
    return m_permissions.hasKeyboardHook()
        ? QStringLiteral("Quorvel needs two permissions, or its input method, to work:")
        : QStringLiteral("On Wayland Quorvel sees your typing only through its input method:");
}

std::vector<OnboardingModel::Row> OnboardingModel::rows() const
{
    if (m_permissions.hasKeyboardHook())
        return { Row::InputMonitoring, Row::Accessibility, Row::InputMethod };
    return { Row::InputMethod };
}

QVariantList OnboardingModel::permissionRows() const
{
    const QString grant = QStringLiteral("Grant");
    QVariantList list;
    for (const Row row : rows()) {
        switch (row) {
        case Row::InputMonitoring:
            list.append(
                permissionRow(QStringLiteral("Input Monitoring"), QStringLiteral("Detects when you type shortcodes"),
                    hasInputMonitoring(), m_permissions.inputMonitoringIcon(), m_permissions.inputMonitoringTint(),
                    grant, !hasInputMonitoring()));
            break;
        case Row::Accessibility:
            list.append(permissionRow(QStringLiteral("Accessibility"),
                QStringLiteral("Positions the popup and inserts text"), hasAccessibility(),
                m_permissions.accessibilityIcon(), m_permissions.accessibilityTint(), grant, !hasAccessibility()));
            break;
        case Row::InputMethod:
            list.append(permissionRow(QStringLiteral("Input Method"), m_permissions.inputMethodDetail(),
                m_permissions.inputMethodReady(), m_permissions.inputMethodIcon(), m_permissions.inputMethodTint(),
                QStringLiteral("Add"), m_permissions.canAddInputSource()));
            break;
        }
    }
    return list;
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

QString OnboardingModel::doneLine() const
{
    if (m_hasTray)
        return tr("Quorvel runs in your tray. Look for the text cursor icon to reach its settings, manage "
                  "snippets, and more.");
    return tr("This desktop shows no tray icons, so Quorvel's settings open now. To reach them again, start "
              "Quorvel once more from your applications.");
}

void OnboardingModel::setHasTray(bool hasTray)
{
    if (hasTray == m_hasTray)
        return;
    m_hasTray = hasTray;
    emit hasTrayChanged();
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
    const std::vector<Row> shown = rows();
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size())
        return;
    switch (shown[static_cast<std::size_t>(row)]) {
    case Row::InputMonitoring:
        if (!hasInputMonitoring())
            m_platform.permissions.openInputMonitoringSettings();
        break;
    case Row::Accessibility:
        if (!hasAccessibility())
            m_platform.permissions.requestAccessibility();
        break;
    case Row::InputMethod:
        m_permissions.addInputSource();
        break;
    }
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
