#include "OnboardingModel.h"

#include "preferences/Preferences.h"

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

OnboardingModel::OnboardingModel(
    UserDefaults& defaults, Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_permissions(permissions, inputSources, scheduler)
    , m_trigger(Preferences(m_defaults).currentTriggerCharacter())
{
    connect(&m_permissions, &PermissionStatus::changed, this, &OnboardingModel::permissionsChanged);
    connect(&m_permissions, &PermissionStatus::refreshed, this, &OnboardingModel::readTriggerCharacter);
}

OnboardingModel::~OnboardingModel() = default;

QString OnboardingModel::primaryButtonTitle() const
{
    return isLastStep() ? tr("Get Started") : tr("Continue");
}

QString OnboardingModel::permissionsTitle() const
{
    return m_permissions.hasKeyboardHook() ? tr("Set Up Typing") : tr("Turn On the Input Method");
}

QString OnboardingModel::permissionsLine() const
{
    return m_permissions.hasKeyboardHook()
        ? tr("Quorvel sees your typing through its input method, or through its keyboard hook, which needs the "
             "desktop's accessibility switched on:")
        : tr("On Wayland Quorvel sees your typing only through its input method:");
}

std::vector<OnboardingModel::Row> OnboardingModel::rows() const
{
    if (m_permissions.hasKeyboardHook())
        return { Row::InputMonitoring, Row::Accessibility, Row::InputMethod };
    return { Row::InputMethod };
}

QVariantList OnboardingModel::permissionRows() const
{
    QVariantList list;
    for (const Row row : rows()) {
        switch (row) {
        case Row::InputMonitoring:
            // Nothing to grant: the X server offers the hook's keys or it does not.
            list.append(permissionRow(tr("Keyboard Hook"), m_permissions.keyboardHookDetail(), hasInputMonitoring(),
                m_permissions.inputMonitoringIcon(), m_permissions.inputMonitoringTint(), QString(), false));
            break;
        case Row::Accessibility:
            list.append(permissionRow(tr("Accessibility (AT-SPI)"), m_permissions.accessibilityDetail(),
                hasAccessibility(), m_permissions.accessibilityIcon(), m_permissions.accessibilityTint(), tr("Turn On"),
                !hasAccessibility()));
            break;
        case Row::InputMethod:
            list.append(permissionRow(tr("Input Method"), m_permissions.inputMethodDetail(),
                m_permissions.inputMethodReady(), m_permissions.inputMethodIcon(), m_permissions.inputMethodTint(),
                tr("Add"), m_permissions.canAddInputSource()));
            break;
        }
    }
    return list;
}

QString OnboardingModel::welcomeLine() const
{
    return tr("System-wide %1 autocomplete for %2")
        .arg(m_trigger + tr("shortcode", "the example shortcode") + m_trigger, systemName());
}

QString OnboardingModel::tryItLine() const
{
    return tr("Type %1 in any text field").arg(m_trigger + QStringLiteral("smile") + m_trigger);
}

QString OnboardingModel::doneLine() const
{
    if (m_hasTray)
        return tr("Quorvel runs in your tray. Look for the text cursor icon to reach its settings, manage "
                  "snippets, and more.");
    return tr("This desktop shows no tray icons, so Quorvel's settings open next. To reach them again later, "
              "start Quorvel once more from your applications.");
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
    Preferences(m_defaults).setHasCompletedOnboarding(true);
    emit finished();
}

void OnboardingModel::grant(int row)
{
    const std::vector<Row> shown = rows();
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size())
        return;
    switch (shown[static_cast<std::size_t>(row)]) {
    case Row::InputMonitoring:
        break;
    case Row::Accessibility:
        m_permissions.turnOnAccessibility();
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
    const QString trigger = Preferences(m_defaults).currentTriggerCharacter();
    if (trigger == m_trigger)
        return;
    m_trigger = trigger;
    emit triggerCharacterChanged();
}

} // namespace quorvel
