#pragma once

#include "UpdateDialogs.h"
#include "Updater.h"

#include <memory>

namespace quorvel {

// Owns the updater and the dialogs it shows, and starts the updater when asked to.
class UpdaterController final {
public:
    UpdaterController(bool startNow, UpdateCheckListener& delegate, std::unique_ptr<UpdateDialogs> dialogs,
        Scheduler& scheduler, Workspace& workspace, const QString& currentVersion, UpdateUrlPolicy policy,
        std::chrono::milliseconds timeout)
        : m_dialogs(std::move(dialogs))
        , m_updater(delegate, *m_dialogs, scheduler, workspace, currentVersion, policy, timeout)
    {
        if (startNow)
            m_updater.start();
    }
    UpdaterController(const UpdaterController&) = delete;
    UpdaterController& operator=(const UpdaterController&) = delete;

    Updater* updater() { return &m_updater; }
    UpdateDialogs& dialogs() { return *m_dialogs; }

private:
    std::unique_ptr<UpdateDialogs> m_dialogs;
    Updater m_updater;
};

} // namespace quorvel
