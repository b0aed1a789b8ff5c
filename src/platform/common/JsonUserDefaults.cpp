#include "JsonUserDefaults.h"

#include "base/Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace quorvel {

namespace {
void reportFailedSave(const QString& error)
{
    logLine(QStringLiteral("[Settings] Failed to save preferences: ") + error);
}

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
    , m_writer(m_filePath, reportFailedSave)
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
    if (m_fileProtected) {
        reportFailedSave(QStringLiteral("the unreadable preferences file is still in the way"));
        return;
    }
    m_writer.write(QJsonDocument(values().object()).toJson(QJsonDocument::Indented));
}

} // namespace quorvel
