#include "PermissionStatus.h"

#include "base/Log.h"
#include "platform/Permissions.h"
#include "platform/Scheduler.h"

namespace quorvel {

namespace {
const QString kGranted = QStringLiteral("checkmark.circle.fill");
const QString kGrantedTint = QStringLiteral("green");
const QString kEngineCommand = QStringLiteral("ibus engine ") + QLatin1String(InputSources::EngineName);
} // namespace

PermissionStatus::PermissionStatus(
    Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_permissions(permissions)
    , m_inputSources(inputSources)
    , m_session(m_inputSources ? m_inputSources->session() : InputSources::Session::X11)
    , m_hasInputMonitoring(m_permissions.offersKeyboardHook())
    , m_hasAccessibility(m_permissions.hasAccessibility())
{
    readInputMethod();
    m_timer = scheduler.repeat(RefreshInterval, m_lifetime.guard([this] { refresh(); }));
}

PermissionStatus::~PermissionStatus()
{
    if (m_timer)
        m_timer->invalidate();
}

QString PermissionStatus::inputMonitoringIcon() const
{
    return m_hasInputMonitoring ? kGranted : QStringLiteral("xmark.circle.fill");
}

QString PermissionStatus::inputMonitoringTint() const
{
    return m_hasInputMonitoring ? kGrantedTint : QStringLiteral("red");
}

QString PermissionStatus::accessibilityIcon() const
{
    return m_hasAccessibility ? kGranted : QStringLiteral("minus.circle.fill");
}

QString PermissionStatus::accessibilityTint() const
{
    return m_hasAccessibility ? kGrantedTint : QStringLiteral("yellow");
}

InputSources::Channel PermissionStatus::activeChannel() const
{
    return InputSources::channelServing(m_session, m_inputMethod);
}

QString PermissionStatus::inputMethodIcon() const
{
    if (inputMethodReady())
        return kGranted;
    // Without it nothing works on Wayland; on X11 the keyboard hook serves meanwhile.
    return hasKeyboardHook() ? QStringLiteral("minus.circle.fill") : QStringLiteral("xmark.circle.fill");
}

QString PermissionStatus::inputMethodTint() const
{
    if (inputMethodReady())
        return kGrantedTint;
    return hasKeyboardHook() ? QStringLiteral("yellow") : QStringLiteral("red");
}

QString PermissionStatus::inputMethodDetail() const
{
    if (m_inputMethod.engineActive)
        return tr("Quorvel is the input source in use");
    if (m_inputMethod.listed)
        return tr("Quorvel is one of your input sources: switch to it to type shortcodes");
    if (!m_inputMethod.inputMethodInstalled)
        return tr("Install IBus to use Quorvel as an input method");
    if (m_inputMethod.canAdd)
        return tr("Add Quorvel as an input source");
    if (m_inputMethod.inputMethodRunning)
        return tr("Run \"%1\" to turn it on").arg(kEngineCommand);
    return tr("Start IBus, then run \"%1\" to turn it on").arg(kEngineCommand);
}

QString PermissionStatus::sessionLine() const
{
    return hasKeyboardHook() ? tr("Session: X11") : tr("Session: Wayland");
}

QString PermissionStatus::keyboardHookDetail() const
{
    return m_hasInputMonitoring ? tr("Sees keys through XInput 2 and types through XTest")
                                : tr("This X server offers no XInput 2.2 or no XTest, so only the input method works");
}

QString PermissionStatus::accessibilityDetail() const
{
    if (m_hasAccessibility)
        return tr("On: the keyboard hook reads and writes the text of the field you type in, and the popup "
                  "stands at the caret");
    return tr("Off: the keyboard hook waits until you turn it on. Quorvel then reads and writes the text of the "
              "field you type in; applications started afterwards offer their text to accessibility tools too");
}

void PermissionStatus::turnOnAccessibility(Permissions& permissions)
{
    logLine(QStringLiteral("[Quorvel] Turning on the desktop's accessibility (AT-SPI), as the user chose"));
    permissions.requestAccessibility();
}

void PermissionStatus::turnOnAccessibility()
{
    if (!hasKeyboardHook() || m_hasAccessibility)
        return;
    turnOnAccessibility(m_permissions);
    refresh();
}

bool PermissionStatus::canAddInputSource() const
{
    return m_inputMethod.inputMethodInstalled && m_inputMethod.canAdd && !m_inputMethod.listed;
}

QString PermissionStatus::channelLine() const
{
    switch (activeChannel()) {
    case InputSources::Channel::InputMethod:
        return hasKeyboardHook() ? tr("Either the input method or the keyboard hook works. In use now: the input "
                                      "method.")
                                 : tr("In use now: the input method.");
    case InputSources::Channel::KeyboardHook:
        return tr("Either the input method or the keyboard hook works. In use now: the keyboard hook.");
    case InputSources::Channel::None:
        break;
    }
    return tr("Nothing sees your typing yet: Quorvel works once it is the input source in use.");
}

QStringList PermissionStatus::limits() const
{
    if (hasKeyboardHook())
        return {};
    return {
        tr("The keyboard hook is not available on Wayland: Quorvel sees typing only through its input method."),
        tr("Blocked Apps and Paste Mode Apps cannot apply on Wayland, because the application in front cannot be "
           "known."),
    };
}

void PermissionStatus::addInputSource()
{
    if (!m_inputSources || !canAddInputSource())
        return;
    m_inputSources->add();
    const InputSources::State before = m_inputMethod;
    readInputMethod();
    if (m_inputMethod != before)
        emit changed();
}

void PermissionStatus::refresh()
{
    const bool inputMonitoring = m_permissions.offersKeyboardHook();
    const bool accessibility = m_permissions.hasAccessibility();
    const InputSources::State inputMethod = m_inputMethod;
    readInputMethod();
    const bool differs = inputMonitoring != m_hasInputMonitoring || accessibility != m_hasAccessibility
        || m_inputMethod != inputMethod;
    m_hasInputMonitoring = inputMonitoring;
    m_hasAccessibility = accessibility;
    if (differs)
        emit changed();
    emit refreshed();
}

void PermissionStatus::readInputMethod()
{
    if (!m_inputSources)
        return;
    m_inputMethod = m_inputSources->state();
    // The answer comes in the background; the next reading takes it.
    m_inputSources->refresh();
}

} // namespace quorvel
