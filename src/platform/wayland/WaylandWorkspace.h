#pragma once

#include "platform/Workspace.h"
#include "platform/common/DesktopEntries.h"

namespace quorvel::wayland {

// Wayland does not tell a client which application is in front, nor which ones run, so
// there is never a frontmost application and nothing is reported as activated. Installed
// applications still come from their .desktop files.
class WaylandWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() override { return std::nullopt; }
    std::optional<Rect> frontmostWindowFrame() override { return std::nullopt; }
    std::vector<RunningApplication> runningApplications() override { return {}; }
    std::optional<InstalledApplication> applicationForIdentifier(const QString& bundleIdentifier) override;
    bool openUrl(const QUrl& url) override;
    ObserverId addActivationObserver(std::function<void()> observer) override;
    void removeActivationObserver(ObserverId) override { }

private:
    DesktopEntries m_entries;
    ObserverId m_nextObserver = 1;
};

} // namespace quorvel::wayland
