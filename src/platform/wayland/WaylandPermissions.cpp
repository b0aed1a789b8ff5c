#include "WaylandPermissions.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace quorvel::wayland {

void WaylandPermissions::openKeyboardSettings()
{
    const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (!settings.isEmpty() && QProcess::startDetached(settings, { QStringLiteral("keyboard") }))
        return;
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://help.gnome.org/users/gnome-help/stable/keyboard.html")));
}

} // namespace quorvel::wayland
