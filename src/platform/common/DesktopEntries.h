#pragma once

#include "platform/Workspace.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvel {

// An application described by a .desktop file.
struct DesktopEntry {
    QString id; // the desktop id: the path below applications/, '/' turned into '-', no suffix
    QString name; // in the user's language where the entry has it (Name[de])
    QString icon; // an icon theme name or an image file path
    QString startupWMClass;
    QStringList categories;
    QString path;
    bool hiddenFromMenus = false; // NoDisplay, or not shown on this desktop

    bool isWebBrowser() const { return categories.contains(QStringLiteral("WebBrowser")); }
};

// The .desktop files of the XDG data folders ($XDG_DATA_HOME first, then $XDG_DATA_DIRS); an
// id found in an earlier folder hides the same id in later ones. Read again when asked after
// a while, so newly installed applications show up.
class DesktopEntries final {
public:
    const DesktopEntry* byId(const QString& id);
    const DesktopEntry* byStartupWMClass(const QString& wmClass);
    // The installed application of that desktop id, named by its entry (or its id).
    std::optional<InstalledApplication> application(const QString& id);
    // The application identifier of a window from its X properties, as the interface names
    // applications: the GTK application id, else the entry naming the window class as its
    // StartupWMClass, else the entry named after the class or instance in lower case, else
    // the class itself.
    QString identifierFor(const QString& gtkApplicationId, const QString& wmInstance, const QString& wmClass);

    static QStringList applicationFolders();
    // Read with GLib's desktop-entry reader. Null for a file that is not an application
    // entry, one marked Hidden (deleted), or one whose TryExec program is missing.
    static std::optional<DesktopEntry> parse(const QString& path, const QString& id);

private:
    void refresh();

    std::vector<DesktopEntry> m_entries;
    QDateTime m_readAt;
};

} // namespace quorvel
