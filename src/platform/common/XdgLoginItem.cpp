#include "XdgLoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace quorvel {

XdgLoginItem::XdgLoginItem(QString executable)
    : m_executable(std::move(executable))
{
}

QString XdgLoginItem::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/quorvel.desktop");
}

QString XdgLoginItem::execLine(const QString& executable)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes
        = std::any_of(executable.begin(), executable.end(), [](QChar c) { return reserved.contains(c); });
    QString escaped;
    for (QChar c : executable) {
        if (needsQuotes
            && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            escaped += QLatin1Char('\\');
        // A literal percent sign is doubled in every Exec value.
        if (c == QLatin1Char('%'))
            escaped += QLatin1Char('%');
        escaped += c;
    }
    QString line = needsQuotes ? QLatin1Char('"') + escaped + QLatin1Char('"') : escaped;
    // The desktop entry format escapes backslashes once more in every string value.
    return line.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

LoginItem::Status XdgLoginItem::status()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Status::NotRegistered;
    QTextStream stream(&file);
    bool inMainGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && QString(line).remove(QLatin1Char(' ')) == QLatin1String("Hidden=true"))
            return Status::NotRegistered;
    }
    return Status::Enabled;
}

std::optional<QString> XdgLoginItem::registerItem()
{
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Cannot create the folder %1").arg(QFileInfo(path).absolutePath());
    const QString executable = m_executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_executable;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return file.errorString();
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quorvel\n"
                                         "Comment=Shortcode autocomplete for every text field\n"
                                         "Exec=%1\nIcon=quorvel\nTerminal=false\nX-GNOME-Autostart-enabled=true\n")
                              .arg(execLine(executable));
    file.write(entry.toUtf8());
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> XdgLoginItem::unregisterItem()
{
    QFile file(entryPath());
    if (!file.exists() || file.remove())
        return std::nullopt;
    return file.errorString();
}

} // namespace quorvel
