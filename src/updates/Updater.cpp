#include "Updater.h"

#include "ReleaseNotes.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"

namespace quorvel {

namespace {

QString windowTitle()
{
    return Updater::tr("Software Update");
}

UpdateDialog checkingDialog()
{
    return { UpdateDialog::Kind::Checking, windowTitle(), Updater::tr("Checking for updates…"), QString(), QString(),
        { Updater::tr("Cancel") } };
}

UpdateDialog upToDateDialog(const QString& currentVersion)
{
    return { UpdateDialog::Kind::UpToDate, windowTitle(), Updater::tr("You’re up to date!"),
        Updater::tr("Quorvel %1 is the newest version available.").arg(currentVersion), QString(),
        { Updater::tr("OK") } };
}

UpdateDialog errorDialog(const QString& description)
{
    return { UpdateDialog::Kind::Error, windowTitle(), Updater::tr("Quorvel could not check for updates."), description,
        QString(), { Updater::tr("OK") } };
}

} // namespace

Updater::Updater(UpdateCheckListener& delegate, UpdateDialogs& dialogs, Scheduler& scheduler, Workspace& workspace,
    QString currentVersion, UpdateUrlPolicy policy, std::chrono::milliseconds timeout)
    : m_delegate(delegate)
    , m_dialogs(dialogs)
    , m_scheduler(scheduler)
    , m_workspace(workspace)
    , m_currentVersion(std::move(currentVersion))
    , m_client(policy, timeout)
{
}

Updater::~Updater() = default;

void Updater::start()
{
    m_started = true;
    reschedule();
}

void Updater::setAutomaticallyChecksForUpdates(bool checks)
{
    m_automaticallyChecks = checks;
    reschedule();
}

void Updater::setUpdateCheckInterval(std::chrono::seconds interval)
{
    m_interval = std::max(interval, std::chrono::seconds(1));
    reschedule();
}

void Updater::reschedule()
{
    const bool wasScheduled = m_timer != nullptr;
    m_timer.reset();
    if (!m_started || !m_automaticallyChecks)
        return;
    auto check = m_lifetime.guard([this] {
        if (m_automaticallyChecks)
            checkForUpdatesInBackground();
    });
    m_timer = m_scheduler.repeat(m_interval, check);
    if (!wasScheduled)
        m_scheduler.callAfter(FirstAutomaticCheckDelay, check);
}

void Updater::checkForUpdates()
{
    m_userInitiated = true;
    m_dialogs.show(checkingDialog(), m_lifetime.guard([this](int) { m_client.cancel(); }));
    if (!m_client.isFetching())
        startCheck();
}

void Updater::checkForUpdatesInBackground()
{
    if (m_client.isFetching())
        return;
    m_userInitiated = false;
    startCheck();
}

void Updater::startCheck()
{
    const QUrl url(m_delegate.feedAddress());
    m_client.fetch(url, m_lifetime.guard([this](const FetchResult& result) { onFetched(result); }));
}

void Updater::onFetched(const FetchResult& result)
{
    const bool userInitiated = std::exchange(m_userInitiated, false);
    if (result.error) {
        const auto kind = result.error->kind == FetchError::Kind::Cancelled ? UpdateCheckError::Kind::Cancelled
                                                                            : UpdateCheckError::Kind::FetchFailed;
        return fail({ kind, result.error->description }, userInitiated);
    }
    const AppcastParseResult parsed = parseAppcast(*result.body, m_client.policy());
    if (!parsed.appcast)
        return fail(
            { UpdateCheckError::Kind::InvalidFeed, tr("The update feed could not be read: %1").arg(parsed.error) },
            userInitiated);
    m_delegate.appcastLoaded(*parsed.appcast);
    if (const auto item = newestItemAbove(*parsed.appcast, m_currentVersion)) {
        m_delegate.updateFound(*item);
        return offer(*item);
    }
    m_delegate.noUpdateFound(
        { UpdateCheckError::Kind::NoUpdateAvailable, tr("No version above this one is available.") });
    if (userInitiated)
        m_dialogs.show(upToDateDialog(m_currentVersion), {});
}

void Updater::fail(const UpdateCheckError& error, bool userInitiated)
{
    m_delegate.noUpdateFound(error);
    // A cancelled check was closed by the user, and a background check fails quietly.
    if (userInitiated && error.kind != UpdateCheckError::Kind::Cancelled)
        m_dialogs.show(errorDialog(error.description), {});
}

void Updater::offer(const AppcastItem& item)
{
    // Feeds usually carry their notes as HTML; the dialog shows them as plain text, so nothing
    // in them is fetched, run or turned into a link.
    UpdateDialog dialog { UpdateDialog::Kind::UpdateAvailable, windowTitle(),
        tr("A new version of Quorvel is available!"),
        tr("Quorvel %1 is now available; you have %2. Its download page opens in "
           "your browser.")
            .arg(item.displayVersion, m_currentVersion),
        plainReleaseNotes(item.releaseNotes), { tr("Open Download Page"), tr("Later") } };
    const bool hasNotesPage = !item.releaseNotesUrl.isEmpty();
    if (hasNotesPage)
        dialog.buttons.insert(1, tr("Release Notes"));
    m_dialogs.show(dialog, m_lifetime.guard([this, item, hasNotesPage](int button) {
        if (button == 0)
            m_workspace.openUrl(item.downloadUrl);
        else if (button == 1 && hasNotesPage)
            m_workspace.openUrl(item.releaseNotesUrl);
    }));
}

} // namespace quorvel
