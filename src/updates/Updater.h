#pragma once

#include "Appcast.h"
#include "AppcastClient.h"
#include "UpdateDialogs.h"
#include "base/Lifetime.h"

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <memory>

namespace quorvel {

class RepeatingTimer;
class Scheduler;
class Workspace;

// Why a check found no update.
struct UpdateCheckError {
    enum class Kind { NoUpdateAvailable, FetchFailed, InvalidFeed, Cancelled };
    Kind kind = Kind::NoUpdateAvailable;
    QString description;
};

// Told about every check, whoever started it. Called on the main thread.
class UpdateCheckListener {
public:
    UpdateCheckListener() = default;
    UpdateCheckListener(const UpdateCheckListener&) = delete;
    UpdateCheckListener& operator=(const UpdateCheckListener&) = delete;
    virtual ~UpdateCheckListener() = default;

    // Asked at the start of each check: the address of the feed.
    virtual QString feedAddress() = 0;
    virtual void appcastLoaded(const Appcast& appcast) = 0;
    virtual void updateFound(const AppcastItem& item) = 0;
    // Also after a failed check: every check that finds no update ends here.
    virtual void noUpdateFound(const UpdateCheckError& error) = 0;
};

// Checks the feed for a version above ours, by the user's request or on a schedule, and
// offers what it finds in its own dialogs. It never downloads or installs anything: a found
// update is offered as its download page, which the browser opens.
class Updater final {
    Q_DECLARE_TR_FUNCTIONS(Updater)

public:
    static constexpr std::chrono::seconds DefaultCheckInterval { 86400 };
    // The first automatic check waits a little, so that it does not compete with the start.
    static constexpr std::chrono::seconds FirstAutomaticCheckDelay { 60 };

    Updater(UpdateCheckListener& delegate, UpdateDialogs& dialogs, Scheduler& scheduler, Workspace& workspace,
        QString currentVersion, UpdateUrlPolicy policy,
        std::chrono::milliseconds timeout = AppcastClient::DefaultTimeout);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Starts the automatic schedule when automatic checks are on; until then none runs.
    void start();

    bool automaticallyChecksForUpdates() const { return m_automaticallyChecks; }
    void setAutomaticallyChecksForUpdates(bool checks);
    // Recorded for whoever reads it; this updater downloads nothing either way.
    bool automaticallyDownloadsUpdates() const { return m_automaticallyDownloads; }
    void setAutomaticallyDownloadsUpdates(bool downloads) { m_automaticallyDownloads = downloads; }
    std::chrono::seconds updateCheckInterval() const { return m_interval; }
    void setUpdateCheckInterval(std::chrono::seconds interval);

    // A check the user asked for: progress, result and errors are shown.
    void checkForUpdates();
    // A scheduled check: only a found update is shown.
    void checkForUpdatesInBackground();
    bool isChecking() const { return m_client.isFetching(); }

private:
    void reschedule();
    void startCheck();
    void onFetched(const FetchResult& result);
    void fail(const UpdateCheckError& error, bool userInitiated);
    void offer(const AppcastItem& item);

    UpdateCheckListener& m_delegate;
    UpdateDialogs& m_dialogs;
    Scheduler& m_scheduler;
    Workspace& m_workspace;
    QString m_currentVersion;
    AppcastClient m_client;
    bool m_started = false;
    bool m_automaticallyChecks = false;
    bool m_automaticallyDownloads = false;
    std::chrono::seconds m_interval = DefaultCheckInterval;
    bool m_userInitiated = false;
    std::unique_ptr<RepeatingTimer> m_timer;
    Lifetime m_lifetime;
};

} // namespace quorvel
