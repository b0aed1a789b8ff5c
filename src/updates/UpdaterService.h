#pragma once

#include "Appcast.h"
#include "AppcastClient.h"
#include "UpdateDialogs.h"
#include "UpdateUrlPolicy.h"
#include "Updater.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

namespace quorvel {

class Scheduler;
class UpdaterController;
class UserDefaults;
class Workspace;

// The program's one contact with the updater: configures it once, starts the checks the
// user asks for, and keeps three observable facts about the last check. Every assignment
// to one of them notifies, also when the value does not change.
class UpdaterService final : public QObject, public UpdateCheckListener {
    Q_OBJECT
    Q_PROPERTY(bool isCheckingForUpdates READ isCheckingForUpdates NOTIFY isCheckingForUpdatesChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)

public:
    // What tests change; the program keeps the defaults.
    struct Options {
        UpdateUrlPolicy policy = UpdateUrlPolicy::secureOnly();
        std::chrono::milliseconds timeout = AppcastClient::DefaultTimeout;
        // The version the feed is compared with; the build's when absent.
        std::optional<QString> currentVersion;
    };

    // The instance of the process, made on first use and never released. It has no updater
    // until setUp has run; checks do nothing until then.
    static UpdaterService& shared();

    // The feed address is the build's; tests give their own.
    explicit UpdaterService(QString feedURL = defaultFeedURL(), QObject* parent = nullptr);
    ~UpdaterService() override;

    // Creates the updater, started at once, and configures it: automatic checks as the
    // preference says (off when absent), no automatic downloads, one day between checks.
    // Only the first call does anything.
    void setUp(UserDefaults& defaults, Scheduler& scheduler, Workspace& workspace,
        std::unique_ptr<UpdateDialogs> dialogs, Options options);
    void setUp(UserDefaults& defaults, Scheduler& scheduler, Workspace& workspace);

    // A check the user asked for; the updater shows progress and result. Returns at once.
    void checkForUpdates();

    UpdaterController* updaterController() const { return m_updaterController.get(); }
    const QString& feedURL() const { return m_feedURL; }
    bool isCheckingForUpdates() const { return m_isCheckingForUpdates; }
    bool updateAvailable() const { return m_updateAvailable; }
    const std::optional<AppcastItem>& updateInfo() const { return m_updateInfo; }

    // The build's version and build number; "Unknown" for one the build did not set.
    static QString currentVersion();
    static QString buildNumber();
    static QString versionEntryText(std::string_view entry);
    static QString defaultFeedURL();

    // UpdateCheckListener
    QString feedAddress() override;
    void appcastLoaded(const Appcast& appcast) override;
    void updateFound(const AppcastItem& item) override;
    void noUpdateFound(const UpdateCheckError& error) override;

signals:
    void isCheckingForUpdatesChanged();
    void updateAvailableChanged();
    void updateInfoChanged();

private:
    void setIsCheckingForUpdates(bool checking);
    void setUpdateAvailable(bool available);
    void setUpdateInfo(std::optional<AppcastItem> item);

    std::unique_ptr<UpdaterController> m_updaterController;
    const QString m_feedURL;
    bool m_isCheckingForUpdates = false;
    bool m_updateAvailable = false;
    std::optional<AppcastItem> m_updateInfo;
};

} // namespace quorvel
