#pragma once

#include "app/Preferences.h"
#include "platform/Platform.h"
#include "ui/PermissionStatus.h"

#include <QObject>
#include <QString>
#include <QVariantList>

namespace quorvel {

// The first-run walkthrough: four pages, the state of both permissions (refreshed every two
// seconds while it lives) and the finishing step. The window that shows it closes itself
// when finished() is emitted.
class OnboardingModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int totalSteps READ totalSteps CONSTANT)
    Q_PROPERTY(bool showsBackButton READ showsBackButton NOTIFY currentStepChanged)
    // "Continue", or "Get Started" on the last page.
    Q_PROPERTY(QString primaryButtonTitle READ primaryButtonTitle NOTIFY currentStepChanged)
    Q_PROPERTY(bool hasInputMonitoring READ hasInputMonitoring NOTIFY permissionsChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY permissionsChanged)
    // The two rows of the permissions page, each a map of title, detail, granted, icon, tint.
    Q_PROPERTY(QVariantList permissionRows READ permissionRows NOTIFY permissionsChanged)
    Q_PROPERTY(QString triggerCharacter READ triggerCharacter NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QString welcomeLine READ welcomeLine NOTIFY triggerCharacterChanged)
    Q_PROPERTY(QString tryItLine READ tryItLine NOTIFY triggerCharacterChanged)

public:
    static constexpr int TotalSteps = 4;

    explicit OnboardingModel(const Platform& platform, QObject* parent = nullptr);
    ~OnboardingModel() override;

    int currentStep() const { return m_currentStep; }
    int totalSteps() const { return TotalSteps; }
    bool showsBackButton() const { return m_currentStep > 0; }
    bool isLastStep() const { return m_currentStep >= TotalSteps - 1; }
    QString primaryButtonTitle() const;
    bool hasInputMonitoring() const { return m_permissions.hasInputMonitoring(); }
    bool hasAccessibility() const { return m_permissions.hasAccessibility(); }
    QVariantList permissionRows() const;
    QString triggerCharacter() const { return m_trigger; }
    QString welcomeLine() const;
    QString tryItLine() const;

    Q_INVOKABLE void goForward();
    Q_INVOKABLE void goBack();
    // Return: "Continue", or "Get Started" on the last page.
    Q_INVOKABLE void activatePrimaryButton();
    // Stores the walkthrough as completed and asks the window to close.
    Q_INVOKABLE void getStarted();
    // The "Grant" button of permission row 0 (input monitoring) or 1 (accessibility).
    Q_INVOKABLE void grant(int row);
    // The timer's work: read both permissions again.
    void refreshPermissions() { m_permissions.refresh(); }

signals:
    void currentStepChanged();
    void permissionsChanged();
    void triggerCharacterChanged();
    void finished();

private:
    void setCurrentStep(int step);
    // The pages show the trigger as it is when they are drawn: read again on every page change.
    void readTriggerCharacter();

    Platform m_platform;
    Preferences m_preferences;
    PermissionStatus m_permissions;
    int m_currentStep = 0;
    QString m_trigger;
};

} // namespace quorvel
