#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Runs Qt's lint target of one QML module and returns qmllint's report of it.
QJsonArray lintedFiles(const QString& moduleTarget)
{
    const QString report = QStringLiteral(QUORVEL_BUILD_DIR "/") + moduleTarget + QStringLiteral("_qmllint.json");
    QFile::remove(report);
    QProcess build;
    build.start(QStringLiteral(QUORVEL_CMAKE),
        { QStringLiteral("--build"), QStringLiteral(QUORVEL_BUILD_DIR), QStringLiteral("--target"),
            moduleTarget + QStringLiteral("_qmllint_json") });
    // qmllint exits with 1 when it warns; the report says what.
    build.waitForFinished(120000);
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("files")).toArray();
}

// The word a warning points at, read from the file.
QString markedText(const QStringList& lines, const QJsonObject& warning)
{
    const int line = warning.value(QStringLiteral("line")).toInt() - 1;
    if (line < 0 || line >= lines.size())
        return {};
    return lines.at(line).mid(
        warning.value(QStringLiteral("column")).toInt() - 1, warning.value(QStringLiteral("length")).toInt());
}

// Qt 6.4's qmllint reports every id of the file read from inside a delegate as unqualified
// (6.5's ComponentBehavior pragma is what tells it the delegate stays in its file), and it
// does not resolve QtQuick's StandardKey enumeration. Both are sound at run time, which the
// view tests check; any other unqualified name is still reported.
bool isFalseAlarm(const QString& source, const QStringList& lines, const QJsonObject& warning)
{
    if (warning.value(QStringLiteral("message")).toString() != QLatin1String("Unqualified access"))
        return false;
    const QString name = markedText(lines, warning);
    if (name == QLatin1String("StandardKey"))
        return true;
    const QRegularExpression declaresId(
        QStringLiteral("\\bid:\\s*") + QRegularExpression::escape(name) + QStringLiteral("\\b"));
    return !name.isEmpty() && source.contains(declaresId);
}

// "file:line:column: message" for each warning of a linted file that is not a false alarm.
QStringList findings(const QJsonObject& linted)
{
    const QString path = linted.value(QStringLiteral("filename")).toString();
    QFile file(path);
    const QString source = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    const QStringList lines = source.split(QLatin1Char('\n'));
    QStringList found;
    for (const QJsonValue& value : linted.value(QStringLiteral("warnings")).toArray()) {
        const QJsonObject warning = value.toObject();
        if (warning.value(QStringLiteral("type")).toString() == QLatin1String("info")
            || isFalseAlarm(source, lines, warning))
            continue;
        found << QStringLiteral("%1:%2:%3: %4")
                     .arg(path)
                     .arg(warning.value(QStringLiteral("line")).toInt())
                     .arg(warning.value(QStringLiteral("column")).toInt())
                     .arg(warning.value(QStringLiteral("message")).toString());
    }
    return found;
}

class QmlLintTest : public testing::TestWithParam<const char*> { };

TEST_P(QmlLintTest, EveryFileOfTheModuleLintsClean)
{
    const QJsonArray files = lintedFiles(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(files.isEmpty()) << "qmllint wrote no report for " << GetParam();
    QStringList found;
    for (const QJsonValue& linted : files)
        found << findings(linted.toObject());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ViewModules, QmlLintTest, testing::Values("quorvel_ui", "quorvel_popup_window", "quorvel_ui_settings"));

} // namespace
} // namespace quorvel
