#include "DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTextStream>

namespace quorvel {

namespace {
constexpr qint64 RefreshSeconds = 30;

QString unescape(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result += QLatin1Char(' ');
            break;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        default:
            result += next;
            break;
        }
    }
    return result;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    DesktopEntry entry { id, {}, {}, {}, {}, path };
    bool inMainGroup = false;
    bool application = false;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 1 || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescape(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Type"))
            application = value == QLatin1String("Application");
        else if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("StartupWMClass"))
            entry.startupWMClass = value;
        else if (key == QLatin1String("Categories"))
            entry.categories = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            return std::nullopt;
    }
    if (!application)
        return std::nullopt;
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
    return InstalledApplication { entry->id, entry->name.isEmpty() ? entry->id : entry->name, entry->icon,
        entry->path };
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
