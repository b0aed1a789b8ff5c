#include "DataFixture.h"
#include "base/Version.h"
#include "data/SnippetFormats.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::record;
using test::userSnippet;

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program as a script would, with its own data and resources folders and
// no display: a command that made a GUI object would fail to start.
class CommandLineTest : public testing::Test {
protected:
    CommandLineTest()
    {
        fixture.writeResource(QStringLiteral("emoji-data.json"),
            test::dataFileJson({ record(QStringLiteral("smile"), {}, QStringLiteral("😄")),
                record(QStringLiteral("smiley"), {}, QStringLiteral("😃")),
                record(QStringLiteral("wave"), { "hello" }, QStringLiteral("👋")) }));
        fixture.writeResource(QStringLiteral("kaomoji-data.json"),
            test::dataFileJson({ record(QStringLiteral("smirking"), {}, QStringLiteral("(￣ー￣)")) }));
    }

    ProgramRun run(const QStringList& arguments) { return runProgram(QStringLiteral(QUORVEL_EXECUTABLE), arguments); }
    ProgramRun runIn(const QString& language, const QStringList& arguments)
    {
        m_language = language;
        return run(arguments);
    }

    // Another program that runs the built one, with the same environment.
    ProgramRun runProgram(const QString& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), fixture.path(QStringLiteral("data")));
        environment.insert(QStringLiteral("QUORVEL_RESOURCES_DIR"), fixture.resources());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), m_language);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
        return ProgramRun { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
    }

    void writeUser(const QList<Snippet>& snippets)
    {
        fixture.writeData(
            QStringLiteral("user-snippets.json"), formats::encodeSnippets(snippets, formats::Layout::Compact));
    }

    test::DataFixture fixture; // its data() is <XDG_DATA_HOME>/Quorvel
    QString m_language = QStringLiteral("C.UTF-8");
};

TEST_F(CommandLineTest, SearchPrintsRankedResultsAndLogsOnlyWhenAskedToStandardError)
{
    writeUser({ userSnippet(QStringLiteral("smile_sig")) });
    fixture.writeData(QStringLiteral("usage-counts.json"), R"({"smiley":2})");
    const ProgramRun result = run({ "search", "SMI" });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
        "😃\tsmiley\tsmiley name\n"
        "😄\tsmile\tsmile name\n"
        "(￣ー￣)\tsmirking\tsmirking name\n"
        "text of smile_sig\tsmile_sig\tsmile_sig name\n");
    EXPECT_EQ(result.err, "");
    const ProgramRun verbose = run({ "search", "SMI", "--verbose" });
    EXPECT_EQ(verbose.out, result.out);
    EXPECT_EQ(verbose.err,
        "[SnippetStore] Loaded 3 built-in emojis\n[SnippetStore] Loaded 1 built-in kaomoji\n"
        "[SnippetStore] Loaded 1 user snippets\n");
}

TEST_F(CommandLineTest, SearchLimitsAndKeepsEveryResultOnOneLine)
{
    Snippet multiline = userSnippet(QStringLiteral("sig"));
    multiline.replacement = QStringLiteral("Best,\n\tAnn \\o/");
    writeUser({ multiline });
    EXPECT_EQ(run({ "search", "smi", "--limit", "1" }).out, "😄\tsmile\tsmile name\n");
    EXPECT_EQ(run({ "search", "smi", "--limit", "0" }).out, "");
    EXPECT_EQ(run({ "search", "sig" }).out, "Best,\\n\\tAnn \\\\o/\tsig\tsig name\n");
    EXPECT_EQ(run({ "search", "nothing" }).out, "");
}

// Words given apart are one query; in a language the resources name, so are the emoji.
TEST_F(CommandLineTest, SearchTakesSeveralWordsAndSpeaksTheUsersLanguage)
{
    EmojiData thumbs = record(QStringLiteral("thumbsdown"), { "thumbs_down" }, QStringLiteral("👎"));
    thumbs.name = QStringLiteral("thumbs down");
    thumbs.tagCount = 0;
    fixture.writeResource(QStringLiteral("emoji-data.json"), test::dataFileJson({ thumbs }));
    fixture.writeResource(QStringLiteral("emoji-names/de.tsv"), "# de\n\xF0\x9F\x91\x8E\tDaumen runter\tschlecht\n");
    const QString line = QStringLiteral("👎\tthumbsdown\tthumbs down\n");
    EXPECT_EQ(run({ "search", "thumbs", "down" }).out, line);
    EXPECT_EQ(run({ "search", "thumbs down" }).out, line);
    EXPECT_EQ(run({ "search", "--limit", "1", "thumbs", "down" }).out, line);
    EXPECT_EQ(run({ "search", "schlecht" }).out, "");
    const QString german = QStringLiteral("👎\tthumbsdown\tDaumen runter\n");
    for (const char* language : { "de_AT.UTF-8", "de_DE.UTF-8" })
        EXPECT_EQ(runIn(QString::fromLatin1(language), { "search", "schlecht" }).out, german) << language;
    EXPECT_EQ(runIn(QStringLiteral("de_DE.UTF-8"), { "search", "daumen", "runter" }).out, german);
    EXPECT_EQ(runIn(QStringLiteral("de_DE.UTF-8"), { "search", "thumbs_down" }).out, german);
}

TEST_F(CommandLineTest, ArgumentsItDoesNotUnderstandAreUsageErrors)
{
    const QStringList cases[] = {
        { "--bogus" },
        { "help" },
        { "-x", "search", "smi" },
        { "--ibus", "search", "smi" },
        { "search" },
        { "search", "--limit", "3" },
        { "search", "a", "--limit" },
        { "search", "a", "--limit", "-1" },
        { "search", "a", "--limit", "many" },
    };
    for (const QStringList& arguments : cases) {
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.startsWith("quorvel: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.endsWith("Run \"quorvel --help\" to see what it understands.\n"))
            << result.err.toStdString();
    }
}

TEST_F(CommandLineTest, ImportReportsTheCountAndWritesTheUserFile)
{
    fixture.writeFile(QStringLiteral("three.json"),
        formats::encodeSnippets({ userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")),
                                    userSnippet(QStringLiteral("c")), userSnippet(QStringLiteral("wave")) },
            formats::Layout::Pretty));
    fixture.writeFile(QStringLiteral("one.json"),
        formats::encodeSnippets(
            { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("d")) }, formats::Layout::Pretty));
    const QString three = fixture.path(QStringLiteral("three.json"));
    EXPECT_EQ(run({ "import", three }).out, "Imported 3 snippets\n");
    EXPECT_EQ(run({ "import", three }).out, "Imported 0 snippets\n");
    const ProgramRun one = run({ "import", fixture.path(QStringLiteral("one.json")) });
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, "Imported 1 snippet\n");
    EXPECT_EQ(formats::decodeSnippets(fixture.readData(QStringLiteral("user-snippets.json"))).value().size(), 4);
}

TEST_F(CommandLineTest, FailedImportAndExportSayWhyOnStandardErrorAndExitNonZero)
{
    fixture.writeFile(QStringLiteral("bad.json"), R"([{"id":"x"}])");
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        { { "import", fixture.path(QStringLiteral("missing.json")) },
            "Import failed: could not read the file (No such file or directory)\n" },
        { { "import", fixture.path(QStringLiteral("bad.json")) },
            "Import failed: record 1: member \"name\" is missing\n" },
        { { "export", fixture.path(QStringLiteral("no/such/folder.json")) },
            "Export failed: the folder " + fixture.path(QStringLiteral("no/such")) + " does not exist\n" },
        { { "import" }, {} },
        { { "export", "a.json", "b.json" }, {} },
    };
    for (const auto& c : cases) {
        const ProgramRun result = run(c.arguments);
        EXPECT_NE(result.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(result.err.endsWith(c.error)) << result.err.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(fixture.data())) << "a failed command created the data folder";
}

TEST_F(CommandLineTest, ImportSkipsBadRecordsAndNamesTheFirst)
{
    Snippet empty = userSnippet(QStringLiteral("d"));
    empty.trigger.clear();
    fixture.writeFile(QStringLiteral("mixed.json"),
        formats::encodeSnippets(
            { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")), userSnippet(QStringLiteral("c")),
                empty, userSnippet(QStringLiteral("e f")), userSnippet(QStringLiteral("a")) },
            formats::Layout::Pretty));
    const ProgramRun result = run({ "import", fixture.path(QStringLiteral("mixed.json")) });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Imported 3 snippets; skipped 3: record 4 has an empty trigger\n");
    EXPECT_EQ(formats::decodeSnippets(fixture.readData(QStringLiteral("user-snippets.json"))).value().size(), 3);
}

TEST_F(CommandLineTest, AnImportThatCannotBeSavedSaysWhyExitsOneAndCountsNothing)
{
    fixture.writeFile(QStringLiteral("data"), "a file where the data folders belong");
    fixture.writeFile(QStringLiteral("two.json"),
        formats::encodeSnippets(
            { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")) }, formats::Layout::Pretty));
    const ProgramRun result = run({ "import", fixture.path(QStringLiteral("two.json")), "--verbose" });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    const QString folder = QDir::toNativeSeparators(fixture.data());
    const QString file = QDir::toNativeSeparators(fixture.path(QStringLiteral("data")));
    EXPECT_TRUE(result.err.endsWith(
        QStringLiteral("\nCould not save: the folder %1 cannot be created: %2 is a file, not a folder\n")
            .arg(folder, file)))
        << result.err.toStdString();
    // Said at start too, before anything was tried.
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("[SnippetStore] Changes to your snippets cannot be saved: the data folder %1 cannot be created")
            .arg(folder)))
        << result.err.toStdString();
}

TEST_F(CommandLineTest, OnAFullDiskImportSaysSoExitsOneAndLeavesTheFileAsItWas)
{
    // The data folder is a full tmpfs of its own, in a mount namespace of the run's own.
    QDir().mkpath(fixture.data());
    const ProgramRun probe = runProgram(
        QStringLiteral("unshare"), { "-m", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$0\"", fixture.data() });
    if (probe.exitCode != 0)
        GTEST_SKIP() << "cannot mount a tmpfs of the test's own: " << probe.err.toStdString();
    const QList<Snippet> mine { userSnippet(QStringLiteral("mine")) };
    const QByteArray stored = formats::encodeSnippets(mine, formats::Layout::Compact);
    fixture.writeFile(QStringLiteral("stored.json"), stored);
    fixture.writeFile(QStringLiteral("two.json"),
        formats::encodeSnippets(
            { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")) }, formats::Layout::Pretty));
    const char* const script = R"(data="$1"; shift
mount -t tmpfs -o size=64k tmpfs "$data" || exit 99
cp "$STORED" "$data/user-snippets.json"
cat /dev/zero > "$data/.filler" 2>/dev/null
"$@"; code=$?
cp "$data/user-snippets.json" "$AFTER"
exit $code)";
    qputenv("STORED", QFile::encodeName(fixture.path(QStringLiteral("stored.json"))));
    qputenv("AFTER", QFile::encodeName(fixture.path(QStringLiteral("after.json"))));
    const ProgramRun result = runProgram(QStringLiteral("unshare"),
        { "-m", "sh", "-c", script, "sh", fixture.data(), QStringLiteral(QUORVEL_EXECUTABLE), "import",
            fixture.path(QStringLiteral("two.json")) });
    qunsetenv("STORED");
    qunsetenv("AFTER");
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Could not save: no space left on device\n");
    EXPECT_EQ(test::DataFixture::read(fixture.path(QStringLiteral("after.json"))), stored);
}

TEST_F(CommandLineTest, AUserFileLinkedInALoopIsReportedAndNeverReplaced)
{
    QDir().mkpath(fixture.data());
    const QString user = fixture.dataFile(QStringLiteral("user-snippets.json"));
    const QString other = fixture.dataFile(QStringLiteral("other.json"));
    ASSERT_TRUE(QFile::link(other, user));
    ASSERT_TRUE(QFile::link(user, other));
    fixture.writeFile(QStringLiteral("one.json"),
        formats::encodeSnippets({ userSnippet(QStringLiteral("a")) }, formats::Layout::Pretty));
    const ProgramRun result = run({ "import", fixture.path(QStringLiteral("one.json")) });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.startsWith(
        QStringLiteral("Could not save: your snippets were not loaded (%1 cannot be read (cannot follow the link %1: "
                       "too many levels of symbolic links)), and saving now would replace them\n")
            .arg(QDir::toNativeSeparators(user))))
        << result.err.toStdString();
    EXPECT_TRUE(QFileInfo(user).isSymLink());
    EXPECT_TRUE(QFileInfo(other).isSymLink());
}

TEST_F(CommandLineTest, ExportWritesTheUserSnippets)
{
    const QList<Snippet> mine { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")) };
    writeUser(mine);
    const QString target = fixture.path(QStringLiteral("quorvel-snippets.json"));
    const ProgramRun result = run({ "export", target });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Exported 2 snippets\n");
    EXPECT_EQ(formats::decodeSnippets(test::DataFixture::read(target)).value(), mine);
}

TEST_F(CommandLineTest, VersionAndHelp)
{
    const ProgramRun version = run({ "--version" });
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Quorvel %1\n").arg(QLatin1String(version::Short)));
    const ProgramRun help = run({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: quorvel")) << help.out.toStdString();
    for (const char* part : { "\n  --ibus  ", "\n  search QUERY", "\n  --verbose  ", "\nFiles:\n", "user-snippets.json",
             "\nEnvironment:\n", "XDG_DATA_HOME", "\nExit status:\n", "\n  2  " })
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;
    EXPECT_TRUE(help.err.isEmpty());
}

} // namespace
} // namespace quorvel
