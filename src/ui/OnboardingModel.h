#pragma once

#include "ui/PermissionStatus.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvel {

class UserDefaults;

// The first-run walkthrough: four pages, what Quorvel needs to see typing (refreshed every
// two seconds while it lives) and the finishing step. In an X11 session that is the keyboard
// hook's two permissions or the input method; on Wayland only the input method. The window
// that shows it closes itself when finished() is emitted.
class OnboardingModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the onboarding window")
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int totalSteps READ totalSteps CONSTANT)
    Q_PROPERTY(bool showsBackButton READ showsBackButton NOTIFY currentStepChanged)
    // "Continue", or "Get Started" on the last page.
    Q_PROPERTY(QString primaryButtonTitle READ primaryButtonTitle NOTIFY currentStepChanged)
    Q_PROPERTY(bool hasInputMonitoring READ hasInputMonitoring NOTIFY permissionsChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY permissionsChanged)
    // The permissions page: its heading and line, then its rows, each a map of title, detail,
    // granted, icon, tint, button (the button's title) and showsButton: the keyboard hook and
    // the desktop's accessibility where the hook exists, and the input method.
    Q_PROPERTY(QString permissionsTitle READ permissionsTitle CONSTANT)
    Q_PROPERTY(QString permissionsLine READ permissionsLine CONSTANT)
    Q_PROPERTY(QVariantList permissionRows READ permissionRows NOTIFY permissionsChanged)
    // Under the rows: which channel serves typing now, and what this session cannot do.
    Q_PROPERTY(QString channelLine READ channelLine NOTIFY permissionsChanged)
    Q_PROPERTY(QStringList limits READ limits CONSTANT)
    Q_PROPERTY(QString triggerCharacter READ triggerCharacter NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QString welcomeLine READ welcomeLine NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QString tryItLine READ tryItLine NOTIFY triggerCharacterChanged)
    // The last page's line: where the program lives once the walkthrough is over.
    Q_PROPERTY(QString doneLine READ doneLine NOTIFY hasTrayChanged)

public:
    static constexpr int TotalSteps = 4;

    OnboardingModel(UserDefaults& defaults, Permissions& permissions, InputSources* inputSources, Scheduler& scheduler,
        QObject* parent = nullptr);
    ~OnboardingModel() override;

    int currentStep() const { return m_currentStep; }
    int totalSteps() const { return TotalSteps; }
    bool showsBackButton() const { return m_currentStep > 0; }
    bool isLastStep() const { return m_currentStep >= TotalSteps - 1; }
    QString primaryButtonTitle() const;
    bool hasInputMonitoring() const { return m_permissions.hasInputMonitoring(); }
    bool hasAccessibility() const { return m_permissions.hasAccessibility(); }
    QString permissionsTitle() const;
    QString permissionsLine() const;
    QVariantList permissionRows() const;
    QString channelLine() const { return m_permissions.channelLine(); }
    QStringList limits() const { return m_permissions.limits(); }
    QString triggerCharacter() const { return m_trigger; }
    QString welcomeLine() const;
    QString tryItLine() const;
    QString doneLine() const;
    // Whether the desktop shows tray items; without one the settings are reached by
    // starting Quorvel again, and the walkthrough ends in them.
    bool hasTray() const { return m_hasTray; }
    void setHasTray(bool hasTray);

    Q_INVOKABLE void goForward();
    Q_INVOKABLE void goBack();
    // Return: "Continue", or "Get Started" on the last page.
    Q_INVOKABLE void activatePrimaryButton();
    // Stores the walkthrough as completed and asks the window to close.
    Q_INVOKABLE void getStarted();
    // The button of a row: "Turn On" switches the desktop's accessibility on (the user's
    // choice, after the row said why), "Add" adds Quorvel to the desktop's input sources.
    Q_INVOKABLE void grant(int row);
    // The timer's work: read the permissions and the input method again.
    void refreshPermissions() { m_permissions.refresh(); }

signals:
    void currentStepChanged();
    void permissionsChanged();
    void triggerCharacterChanged();
    void hasTrayChanged();
    void finished();

private:
    enum class Row { InputMonitoring, Accessibility, InputMethod };

    std::vector<Row> rows() const;
    void setCurrentStep(int step);
    // The pages show the trigger as it is when they are drawn: read again on every page change.
    void readTriggerCharacter();

    UserDefaults& m_defaults;
    PermissionStatus m_permissions;
    int m_currentStep = 0;
    QString m_trigger;
    bool m_hasTray = true;
};

} // namespace quorvel
