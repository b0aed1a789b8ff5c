#include "WaylandWorkspace.h"

#include <QDesktopServices>

namespace quorvel::wayland {

std::optional<InstalledApplication> WaylandWorkspace::applicationForIdentifier(const QString& bundleIdentifier)
{
    return m_entries.application(bundleIdentifier);
}

bool WaylandWorkspace::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

Workspace::ObserverId WaylandWorkspace::addActivationObserver(std::function<void()>)
{
    // No activation is ever seen, so the observer is never called and need not be kept.
    return m_nextObserver++;
}

} // namespace quorvel::wayland
