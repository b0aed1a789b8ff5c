#include "QuorvelProgram.h"

#include "support/Files.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvel::test {

void QuorvelProgram::completeOnboarding(const QString& configHome)
{
    writeFile(configHome + QStringLiteral("/Quorvel/preferences.json"),
        QJsonDocument(QJsonObject { { QStringLiteral("hasCompletedOnboarding"), true } }).toJson());
}

QuorvelProgram::QuorvelProgram(const TempHome& home, const std::optional<UserSnippet>& snippet)
{
    completeOnboarding(home.configHome());
    if (snippet) {
        const QJsonObject entry { { QStringLiteral("id"), QStringLiteral("0E1F6E2A-3F57-4C2B-9B0D-6E5A6B1C2D3E") },
            { QStringLiteral("name"), QStringLiteral("Test") }, { QStringLiteral("trigger"), snippet->trigger },
            { QStringLiteral("replacement"), snippet->replacement }, { QStringLiteral("keywords"), QJsonArray {} },
            { QStringLiteral("category"), QStringLiteral("Custom") }, { QStringLiteral("isBuiltIn"), false } };
        writeFile(
            home.dataFolder() + QStringLiteral("/user-snippets.json"), QJsonDocument(QJsonArray { entry }).toJson());
    }
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyRead, [this] { m_log += m_process.readAll(); });
    m_process.start(qEnvironmentVariable("QUORVEL_BINARY"), {});
}

QuorvelProgram::~QuorvelProgram()
{
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool QuorvelProgram::waitForLog(const QByteArray& text, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return m_log.contains(text); }, timeout);
}

} // namespace quorvel::test
