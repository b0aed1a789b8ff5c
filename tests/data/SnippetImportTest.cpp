// The rules an imported record must keep, the import's message, and the size limit of the
// import file, through the store as the command line and the Snippets tab use it.
#include "data/SnippetImport.h"

#include "DataFixture.h"
#include "data/DataFiles.h"
#include "data/SnippetFormats.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using snippetImport::Summary;
using test::userSnippet;

Snippet withTrigger(const QString& trigger)
{
    Snippet snippet = userSnippet(QStringLiteral("x"));
    snippet.trigger = trigger;
    return snippet;
}

TEST(SnippetImportRules, TriggersAreNotEmptyHaveNoSpaceControlOrTriggerCharacterAndAtMost64Characters)
{
    const struct {
        QString trigger;
        const char* problem; // nullptr: a good trigger
    } cases[] = {
        { QStringLiteral("shrug"), nullptr },
        { QStringLiteral("shrug_2-b"), nullptr },
        { QStringLiteral("Ünïcödé"), nullptr },
        { QStringLiteral("+1"), nullptr },
        { QStringLiteral("👍"), nullptr },
        { QString(64, u'a'), nullptr },
        { QString(), "has an empty trigger" },
        { QString(65, u'a'), "has a trigger longer than 64 characters" },
        { QString(10000, u'a'), "has a trigger longer than 64 characters" },
        { QStringLiteral("two words"), "has whitespace in its trigger" },
        { QStringLiteral("tab\there"), "has whitespace in its trigger" },
        { QStringLiteral("line\nbreak"), "has whitespace in its trigger" },
        { QStringLiteral("no\u00A0break"), "has whitespace in its trigger" },
        { QStringLiteral("ideographic\u3000space"), "has whitespace in its trigger" },
        { QStringLiteral("bell\u0007"), "has a control character in its trigger" },
        { QString(QChar(u'\0')) + u'x', "has a control character in its trigger" },
        { QStringLiteral("del\u007F"), "has a control character in its trigger" },
        { QStringLiteral("c1\u0085"), "has whitespace in its trigger" }, // NEL is both; whitespace is named
        { QStringLiteral("c1\u0090"), "has a control character in its trigger" },
        { QStringLiteral("a:b"), "has \":\" in its trigger" },
        { QStringLiteral(":smile:"), "has \":\" in its trigger" },
        { QStringLiteral("a;b"), "has \";\" in its trigger" },
        { QStringLiteral("a/b"), "has \"/\" in its trigger" },
    };
    for (const auto& c : cases) {
        const std::optional<QString> problem = snippetImport::triggerProblem(c.trigger);
        if (c.problem) {
            EXPECT_EQ(problem, QString::fromUtf8(c.problem)) << c.trigger.left(20).toStdString();
        } else {
            EXPECT_EQ(problem, std::nullopt) << c.trigger.toStdString();
        }
    }
}

TEST(SnippetImportRules, TheLengthCountsWhatTheUserSeesAsOneCharacter)
{
    // 64 thumbs with a skin tone: 4 UTF-16 units each, one character each.
    const QString thumb = QStringLiteral("👍🏽");
    QString sixtyFour;
    for (int i = 0; i < 64; ++i)
        sixtyFour += thumb;
    EXPECT_EQ(snippetImport::triggerProblem(sixtyFour), std::nullopt);
    EXPECT_EQ(snippetImport::triggerProblem(sixtyFour + thumb), u"has a trigger longer than 64 characters");
    // Combining marks belong to the letter before them.
    QString accented;
    for (int i = 0; i < 64; ++i)
        accented += QStringLiteral("e\u0301");
    EXPECT_EQ(snippetImport::triggerProblem(accented), std::nullopt);
}

TEST(SnippetImportRules, ReplacementsAreAtMostOneMegabyteInUtf8)
{
    constexpr qsizetype kMB = 1024 * 1024;
    EXPECT_EQ(snippetImport::replacementProblem(QString()), std::nullopt);
    EXPECT_EQ(snippetImport::replacementProblem(QString(kMB, u'a')), std::nullopt);
    EXPECT_EQ(snippetImport::replacementProblem(QString(kMB + 1, u'a')), u"has a replacement larger than 1 MB");
    // "é" is two bytes in UTF-8: half as many fit.
    EXPECT_EQ(snippetImport::replacementProblem(QString(kMB / 2, u'é')), std::nullopt);
    EXPECT_EQ(snippetImport::replacementProblem(QString(kMB / 2 + 1, u'é')), u"has a replacement larger than 1 MB");
    EXPECT_EQ(snippetImport::replacementProblem(QString(10 * kMB, u'a')), u"has a replacement larger than 1 MB");
}

TEST(SnippetImportRules, ThePlanKeepsTheFirstOfATriggerAndNamesTheFirstBadRecord)
{
    Snippet big = withTrigger(QStringLiteral("big"));
    big.replacement = QString(2 * 1024 * 1024, u'x');
    const QList<Snippet> records {
        withTrigger(QStringLiteral("a")), // 1: added
        withTrigger(QStringLiteral("smile")), // 2: known: left out, not counted
        withTrigger(QStringLiteral("b")), // 3: added
        withTrigger(QString()), // 4: skipped, the first
        withTrigger(QStringLiteral("a")), // 5: skipped, repeats 1
        big, // 6: skipped
        withTrigger(QStringLiteral("big")), // 7: added: the first good one with it
        withTrigger(QStringLiteral("smile")), // 8: known again
    };
    const snippetImport::Plan plan = snippetImport::plan(records, { QStringLiteral("smile") });
    ASSERT_EQ(plan.added.size(), 3);
    EXPECT_EQ(plan.added[0].trigger, u"a");
    EXPECT_EQ(plan.added[0].name, records[0].name);
    EXPECT_NE(plan.added[0].id, records[0].id);
    EXPECT_EQ(plan.added[1].trigger, u"b");
    EXPECT_EQ(plan.added[2].trigger, u"big");
    EXPECT_EQ(plan.summary, (Summary { 3, 3, "record 4 has an empty trigger" }));
    EXPECT_EQ(plan.summary.text(), u"Imported 3 snippets; skipped 3: record 4 has an empty trigger");

    const snippetImport::Plan repeat
        = snippetImport::plan({ withTrigger(QStringLiteral("a")), withTrigger(QStringLiteral("a")) }, {});
    EXPECT_EQ(repeat.summary.text(), u"Imported 1 snippet; skipped 1: record 2 repeats the trigger of record 1");
}

TEST(SnippetImportRules, TheCleanMessageKeepsItsWording)
{
    EXPECT_EQ((Summary { 0, 0, {} }).text(), u"Imported 0 snippets");
    EXPECT_EQ((Summary { 1, 0, {} }).text(), u"Imported 1 snippet");
    EXPECT_EQ((Summary { 20, 0, {} }).text(), u"Imported 20 snippets");
    EXPECT_EQ((Summary { 0, 2, "record 1 has whitespace in its trigger" }).text(),
        u"Imported 0 snippets; skipped 2: record 1 has whitespace in its trigger");
}

class SnippetImportTest : public testing::Test {
protected:
    SnippetImportTest()
    {
        fixture.writeResource(
            QStringLiteral("emoji-data.json"), test::dataFileJson({ test::record(QStringLiteral("smile")) }));
        fixture.writeResource(QStringLiteral("kaomoji-data.json"), test::dataFileJson({}));
        store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
        store->waitForUserSnippets();
    }
    QString file(const QList<Snippet>& snippets)
    {
        fixture.writeFile(QStringLiteral("import.json"), formats::encodeSnippets(snippets, formats::Layout::Pretty));
        return fixture.path(QStringLiteral("import.json"));
    }

    test::LogCapture log;
    fake::FakeClock clock;
    test::DataFixture fixture;
    std::unique_ptr<SnippetStore> store;
};

TEST_F(SnippetImportTest, BadRecordsAreLeftOutAndTheRestSaved)
{
    Snippet huge = withTrigger(QStringLiteral("huge"));
    huge.replacement = QString(10 * 1024 * 1024, u'x');
    const Result<Summary> imported = store->importSnippets(file({
        withTrigger(QStringLiteral("one")),
        withTrigger(QStringLiteral("two")),
        withTrigger(QStringLiteral("three")),
        withTrigger(QString()),
        withTrigger(QStringLiteral("with space")),
        withTrigger(QStringLiteral("new\nline")),
        withTrigger(QStringLiteral("co:lon")),
        withTrigger(QStringLiteral("bell\a")),
        withTrigger(QString(10000, u'x')),
        huge,
        withTrigger(QStringLiteral("one")),
    }));
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().text(), u"Imported 3 snippets; skipped 8: record 4 has an empty trigger");
    QStringList triggers;
    for (const Snippet& s : store->userSnippets())
        triggers.append(s.trigger);
    EXPECT_EQ(triggers, (QStringList { "one", "two", "three" }));
    EXPECT_EQ(
        formats::decodeSnippets(fixture.readData(QStringLiteral("user-snippets.json"))).value(), store->userSnippets());
}

TEST_F(SnippetImportTest, AFileOverFiftyMegabytesFailsBeforeItIsRead)
{
    const QString path = fixture.path(QStringLiteral("big.json"));
    {
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(snippetImport::MaxFileBytes + 1)); // sparse: nothing written
    }
    QElapsedTimer timer;
    timer.start();
    const Result<Summary> imported = store->importSnippets(path);
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error(), u"Import failed: the file is larger than 50 MB");
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(store->userSnippets().isEmpty());
}

TEST_F(SnippetImportTest, AFileOfExactlyFiftyMegabytesIsRead)
{
    // A valid document padded with spaces to the limit.
    QByteArray json = formats::encodeSnippets({ withTrigger(QStringLiteral("padded")) }, formats::Layout::Compact);
    json += QByteArray(snippetImport::MaxFileBytes - json.size(), ' ');
    fixture.writeFile(QStringLiteral("limit.json"), json);
    const Result<Summary> imported = store->importSnippets(fixture.path(QStringLiteral("limit.json")));
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported.value().added, 1);
}

TEST_F(SnippetImportTest, AFileOfUnknownSizeIsReadNoFurtherThanTheLimit)
{
    const Result<QByteArray> endless = files::readAtMost(QStringLiteral("/dev/zero"), 4096);
    ASSERT_FALSE(endless);
    EXPECT_EQ(endless.error(), u"the file is larger than 4 KB");
    const Result<Summary> imported = store->importSnippets(QStringLiteral("/dev/zero"));
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error(), u"Import failed: the file is larger than 50 MB");
    const Result<QByteArray> empty = files::readAtMost(QStringLiteral("/dev/null"), 4096);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.value().isEmpty());
}

} // namespace
} // namespace quorvel
