#include "JsonUserDefaults.h"

#include "base/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace quorvel {

namespace {
// A name beside the broken file that no earlier broken file has taken.
QString freeBrokenName(const QString& filePath)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = filePath + QStringLiteral(".broken-") + stamp;
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}
} // namespace

QString JsonUserDefaults::defaultFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/Quorvel/preferences.json");
}

JsonUserDefaults::JsonUserDefaults()
    : JsonUserDefaults(defaultFilePath())
{
}

JsonUserDefaults::JsonUserDefaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

void JsonUserDefaults::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        keepAside(file.errorString());
        return;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError) {
        keepAside(error.errorString());
        return;
    }
    if (!document.isObject()) {
        keepAside(QStringLiteral("not a JSON object"));
        return;
    }
    values() = TypedJsonObject(document.object());
}

void JsonUserDefaults::keepAside(const QString& problem)
{
    const QString brokenPath = freeBrokenName(m_filePath);
    QFile file(m_filePath);
    if (!file.rename(brokenPath)) {
        m_fileProtected = true;
        logLine(QStringLiteral("[Settings] Could not read preferences (%1) nor move them aside: %2")
                    .arg(problem, file.errorString()));
        return;
    }
    logLine(QStringLiteral("[Settings] Could not read preferences (%1); kept the file as %2").arg(problem, brokenPath));
}

void JsonUserDefaults::stored(const QString&)
{
    save();
}

void JsonUserDefaults::save()
{
    const auto fail
        = [](const QString& error) { logLine(QStringLiteral("[Settings] Failed to save preferences: ") + error); };
    if (m_fileProtected) {
        fail(QStringLiteral("the unreadable preferences file is still in the way"));
        return;
    }
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("cannot create folder ") + folder);
        return;
    }
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
        return;
    }
    file.write(QJsonDocument(values().object()).toJson(QJsonDocument::Indented));
    if (!file.commit())
        fail(file.errorString());
}

} // namespace quorvel
