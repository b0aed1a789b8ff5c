#include "DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

// GLib names struct members after Qt's keywords.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

namespace quorvel {

namespace {
constexpr qint64 RefreshSeconds = 30;

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A themed icon is its name, a file icon its path.
QString iconName(GIcon* icon)
{
    if (!icon)
        return {};
    gchar* text = g_icon_to_string(icon);
    const QString name = fromUtf8(text);
    g_free(text);
    return name;
}
} // namespace

QStringList DesktopEntries::applicationFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders { home + QStringLiteral("/applications") };
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

std::optional<DesktopEntry> DesktopEntries::parse(const QString& path, const QString& id)
{
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    if (!info)
        return std::nullopt;
    GAppInfo* app = G_APP_INFO(info);
    std::optional<DesktopEntry> entry;
    if (!g_desktop_app_info_get_is_hidden(info)) {
        entry = DesktopEntry { id, fromUtf8(g_app_info_get_name(app)), iconName(g_app_info_get_icon(app)),
            fromUtf8(g_desktop_app_info_get_startup_wm_class(info)),
            fromUtf8(g_desktop_app_info_get_categories(info)).split(QLatin1Char(';'), Qt::SkipEmptyParts), path,
            !g_app_info_should_show(app) };
    }
    g_object_unref(info);
    return entry;
}

void DesktopEntries::refresh()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_readAt.isValid() && m_readAt.secsTo(now) < RefreshSeconds)
        return;
    m_readAt = now;
    m_entries.clear();
    QSet<QString> seen;
    for (const QString& folder : applicationFolders()) {
        const QDir root(folder);
        QDirIterator it(folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = root.relativeFilePath(path);
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (std::optional<DesktopEntry> entry = parse(path, id))
                m_entries.push_back(std::move(*entry));
        }
    }
}

const DesktopEntry* DesktopEntries::byId(const QString& id)
{
    refresh();
    for (const DesktopEntry& entry : m_entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

const DesktopEntry* DesktopEntries::byStartupWMClass(const QString& wmClass)
{
    refresh();
    if (wmClass.isEmpty())
        return nullptr;
    for (const DesktopEntry& entry : m_entries)
        if (entry.startupWMClass == wmClass)
            return &entry;
    return nullptr;
}

std::optional<InstalledApplication> DesktopEntries::application(const QString& id)
{
    const DesktopEntry* entry = byId(id);
    if (!entry)
        return std::nullopt;
    return InstalledApplication { entry->id, entry->name.isEmpty() ? entry->id : entry->name, entry->icon, entry->path,
        entry->hiddenFromMenus, entry->isWebBrowser() };
}

QString DesktopEntries::identifierFor(
    const QString& gtkApplicationId, const QString& wmInstance, const QString& wmClass)
{
    if (!gtkApplicationId.isEmpty())
        return gtkApplicationId;
    if (const DesktopEntry* entry = byStartupWMClass(wmClass))
        return entry->id;
    for (const QString& name : { wmClass, wmInstance }) {
        if (!name.isEmpty() && byId(name.toLower()))
            return name.toLower();
    }
    return wmClass;
}

} // namespace quorvel
