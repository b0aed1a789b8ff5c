#pragma once

#include "base/Lifetime.h"
#include "platform/InputSources.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace quorvel {

class Permissions;
class RepeatingTimer;
class Scheduler;

// What Quorvel may use to see typing: the keyboard hook's two needs, input monitoring (on X11
// the server offering the hook its keys through XInput 2.2 and XTest) and the desktop's
// accessibility, and how far the input method is set up. Read when it is made and again
// every two seconds while it lives, since the desktop says nothing when either changes. Also the icons, colours (Theme
// colour names) and lines that show each state, so every window shows them alike.
class PermissionStatus final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window that shows it")
    Q_PROPERTY(bool hasInputMonitoring READ hasInputMonitoring NOTIFY changed)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY changed)
    // The status icons and their colours (a Theme colour name).
    Q_PROPERTY(QString inputMonitoringIcon READ inputMonitoringIcon NOTIFY changed)
    Q_PROPERTY(QString inputMonitoringTint READ inputMonitoringTint NOTIFY changed)
    Q_PROPERTY(QString accessibilityIcon READ accessibilityIcon NOTIFY changed)
    Q_PROPERTY(QString accessibilityTint READ accessibilityTint NOTIFY changed)
    // Only in an X11 session: elsewhere the two permissions above are not shown.
    Q_PROPERTY(bool hasKeyboardHook READ hasKeyboardHook CONSTANT)
    Q_PROPERTY(bool inputMethodReady READ inputMethodReady NOTIFY changed)
    Q_PROPERTY(QString inputMethodIcon READ inputMethodIcon NOTIFY changed)
    Q_PROPERTY(QString inputMethodTint READ inputMethodTint NOTIFY changed)
    Q_PROPERTY(QString inputMethodDetail READ inputMethodDetail NOTIFY changed)
    Q_PROPERTY(bool canAddInputSource READ canAddInputSource NOTIFY changed)
    Q_PROPERTY(QString sessionLine READ sessionLine CONSTANT)
    Q_PROPERTY(QString channelLine READ channelLine NOTIFY changed)
    Q_PROPERTY(QString keyboardHookDetail READ keyboardHookDetail NOTIFY changed)
    Q_PROPERTY(QString accessibilityDetail READ accessibilityDetail NOTIFY changed)
    Q_PROPERTY(QStringList limits READ limits CONSTANT)

public:
    static constexpr std::chrono::milliseconds RefreshInterval { 2000 };

    // The first refresh comes after 2 s.
    // The input sources may be absent: then the input method reads as not installed.
    PermissionStatus(
        Permissions& permissions, InputSources* inputSources, Scheduler& scheduler, QObject* parent = nullptr);
    ~PermissionStatus() override;

    bool hasInputMonitoring() const { return m_hasInputMonitoring; }
    bool hasAccessibility() const { return m_hasAccessibility; }
    QString inputMonitoringIcon() const;
    QString inputMonitoringTint() const;
    QString accessibilityIcon() const;
    QString accessibilityTint() const;

    // The keyboard hook exists only in an X11 session; elsewhere its permissions do not apply.
    bool hasKeyboardHook() const { return m_session == InputSources::Session::X11; }
    const InputSources::State& inputMethod() const { return m_inputMethod; }
    InputSources::Channel activeChannel() const;
    // The input method's row: done while it is the engine in use; otherwise what is missing.
    bool inputMethodReady() const { return m_inputMethod.engineActive; }
    QString inputMethodIcon() const;
    QString inputMethodTint() const;
    QString inputMethodDetail() const;
    // Its button, while the desktop's list can take Quorvel and does not hold it yet.
    bool canAddInputSource() const;
    // Which channel serves typing now, and on X11 that either one would do.
    QString channelLine() const;
    // "Session: X11" or "Session: Wayland".
    QString sessionLine() const;
    // Whether the X server lets the keyboard hook see and type keys.
    QString keyboardHookDetail() const;
    // What the desktop's accessibility switch (AT-SPI) gives, and what turning it on does.
    QString accessibilityDetail() const;
    // Switches the desktop's accessibility on, logged; only ever called for the user's choice
    // (the walkthrough, the Permissions tab, the tray menu). The state is read again at once.
    Q_INVOKABLE void turnOnAccessibility();
    static void turnOnAccessibility(Permissions& permissions);
    // What cannot work in this session (on Wayland), one sentence each; empty on X11.
    QStringList limits() const;

    // Adds Quorvel to the desktop's input sources; changed() when the state moved.
    Q_INVOKABLE void addInputSource();
    // The timer's work: reads everything again; changed() when anything differs.
    void refresh();

signals:
    void changed();
    // After every reading, whether or not anything changed.
    void refreshed();

private:
    void readInputMethod();

    Permissions& m_permissions;
    InputSources* m_inputSources;
    InputSources::Session m_session;
    bool m_hasInputMonitoring = false;
    bool m_hasAccessibility = false;
    InputSources::State m_inputMethod;
    Lifetime m_lifetime;
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace quorvel
