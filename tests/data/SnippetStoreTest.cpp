#include "data/SnippetStore.h"

#include "DataFixture.h"
#include "data/SnippetFormats.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::record;
using test::userSnippet;

const QString kUserFile = QStringLiteral("user-snippets.json");

class SnippetStoreTest : public testing::Test {
protected:
    SnippetStoreTest()
    {
        clock.setTimeZone(QTimeZone("Europe/Berlin")); // 12:00 UTC is 13:00 local
        writeEmoji({ record(QStringLiteral("smile")), record(QStringLiteral("wave")) });
        writeKaomoji({ record(QStringLiteral("shrug")) });
    }

    void writeEmoji(const QList<EmojiData>& records)
    {
        fixture.writeResource(QStringLiteral("emoji-data.json"), test::dataFileJson(records));
    }
    void writeKaomoji(const QList<EmojiData>& records)
    {
        fixture.writeResource(QStringLiteral("kaomoji-data.json"), test::dataFileJson(records));
    }
    void writeUser(const QList<Snippet>& snippets)
    {
        fixture.writeData(kUserFile, formats::encodeSnippets(snippets, formats::Layout::Compact));
    }
    QList<Snippet> userFile() const
    {
        const Result<QList<Snippet>> decoded = formats::decodeSnippets(fixture.readData(kUserFile));
        EXPECT_TRUE(decoded) << decoded.error().toStdString();
        return decoded ? decoded.value() : QList<Snippet> {};
    }
    bool userFileExists() const { return QFileInfo::exists(fixture.dataFile(kUserFile)); }

    SnippetStore& makeStore()
    {
        store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
        QObject::connect(store.get(), &SnippetStore::userSnippetsChanged, [this] { ++userChanges; });
        return *store;
    }

    static QStringList ids(const QList<Snippet>& snippets)
    {
        QStringList result;
        for (const Snippet& s : snippets)
            result.append(s.id);
        return result;
    }

    test::LogCapture log;
    fake::FakeClock clock;
    test::DataFixture fixture;
    std::unique_ptr<SnippetStore> store;
    int userChanges = 0;
};

TEST_F(SnippetStoreTest, LoadsEmojiThenKaomojiWithoutTouchingTheDataFolder)
{
    makeStore();
    EXPECT_EQ(log.lines(),
        (QStringList { "[SnippetStore] Loaded 2 built-in emojis", "[SnippetStore] Loaded 1 built-in kaomoji" }));
    EXPECT_EQ(ids(store->allSnippets()), (QStringList { "emoji_smile", "emoji_wave", "kaomoji_shrug" }));
    EXPECT_TRUE(store->userSnippets().isEmpty());
    for (const Snippet& s : store->builtInSnippets())
        EXPECT_TRUE(s.isBuiltIn);
    EXPECT_FALSE(QFileInfo::exists(fixture.data())) << "reading created the data folder";
}

TEST_F(SnippetStoreTest, AMissingOrBrokenDataFileLeavesOutOnlyItsOwnEntries)
{
    const struct {
        const char* what;
        std::function<void(test::DataFixture&)> prepare;
        QStringList lines;
        QStringList ids;
    } cases[] = {
        { "no emoji file", [](test::DataFixture& f) { QFile::remove(f.resources() + "/emoji-data.json"); },
            { "[SnippetStore] emoji-data.json not found in bundle", "[SnippetStore] Loaded 1 built-in kaomoji" },
            { "kaomoji_shrug" } },
        { "no kaomoji file", [](test::DataFixture& f) { QFile::remove(f.resources() + "/kaomoji-data.json"); },
            { "[SnippetStore] Loaded 2 built-in emojis", "[SnippetStore] kaomoji-data.json not found in bundle" },
            { "emoji_smile", "emoji_wave" } },
        { "emoji record without keywords",
            [](test::DataFixture& f) {
                f.writeResource("emoji-data.json", R"([{"name":"n","trigger":"t","replacement":"r","category":"c"}])");
            },
            { R"([SnippetStore] Failed to load emoji data: record 1: member "keywords" is missing)",
                "[SnippetStore] Loaded 1 built-in kaomoji" },
            { "kaomoji_shrug" } },
        { "kaomoji file not an array", [](test::DataFixture& f) { f.writeResource("kaomoji-data.json", "{}"); },
            { "[SnippetStore] Loaded 2 built-in emojis",
                "[SnippetStore] Failed to load kaomoji data: the top level is not a JSON array" },
            { "emoji_smile", "emoji_wave" } },
    };
    for (const auto& c : cases) {
        writeEmoji({ record(QStringLiteral("smile")), record(QStringLiteral("wave")) });
        writeKaomoji({ record(QStringLiteral("shrug")) });
        c.prepare(fixture);
        log.clear();
        makeStore();
        EXPECT_EQ(log.lines(), c.lines) << c.what;
        EXPECT_EQ(ids(store->builtInSnippets()), c.ids) << c.what;
    }
}

TEST_F(SnippetStoreTest, NoResourcesFolderFindsNeitherFile)
{
    store = std::make_unique<SnippetStore>(clock, fixture.data(), QString());
    EXPECT_EQ(log.lines(),
        (QStringList { "[SnippetStore] emoji-data.json not found in bundle",
            "[SnippetStore] kaomoji-data.json not found in bundle" }));
    EXPECT_TRUE(store->allSnippets().isEmpty());
}

TEST_F(SnippetStoreTest, UsageFilesLoadBeforeTheSnippets)
{
    fixture.writeData(QStringLiteral("usage-counts.json"), "[]");
    makeStore();
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_EQ(log.lines()[0], "[UsageTracker] Failed to load usage counts: the top level is not a JSON object");
}

TEST_F(SnippetStoreTest, UserSnippetsLoadInTheirStoredOrder)
{
    const QList<Snippet> mine { userSnippet(QStringLiteral("b")), userSnippet(QStringLiteral("a")) };
    writeUser(mine);
    makeStore();
    EXPECT_EQ(log.lines().last(), "[SnippetStore] Loaded 2 user snippets");
    EXPECT_EQ(store->userSnippets(), mine);
    EXPECT_EQ(store->allSnippets().mid(3), mine);
}

TEST_F(SnippetStoreTest, AnUnreadableUserFileIsKeptAsideBeforeTheFirstSave)
{
    const QByteArray broken = R"([{"id":"1","name":"lost?","trigger":"x"}])";
    fixture.writeData(kUserFile, broken);
    fixture.writeData(kUserFile + ".unreadable-20240315-130000", "an older one");
    makeStore();
    EXPECT_EQ(log.lines().last(),
        R"([SnippetStore] Failed to load user snippets: record 1: member "replacement" is missing)");
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_EQ(fixture.readData(kUserFile), broken) << "loading changed the unreadable file";

    log.clear();
    const Snippet added = userSnippet(QStringLiteral("new"));
    store->addSnippet(added);
    EXPECT_EQ(log.lines(),
        QStringList { "[SnippetStore] Moved unreadable user-snippets.json aside to "
                      "user-snippets.json.unreadable-20240315-130000-2" });
    EXPECT_EQ(fixture.readData(kUserFile + ".unreadable-20240315-130000-2"), broken);
    EXPECT_EQ(fixture.readData(kUserFile + ".unreadable-20240315-130000"), "an older one");
    EXPECT_EQ(userFile(), QList<Snippet> { added });

    log.clear();
    store->addSnippet(userSnippet(QStringLiteral("newer")));
    EXPECT_TRUE(log.lines().isEmpty()) << "kept aside a second time";
}

TEST_F(SnippetStoreTest, AUserFileThatCannotBeReadIsReportedAndKept)
{
    ASSERT_TRUE(QDir().mkpath(fixture.dataFile(kUserFile))); // a folder where the file should be
    makeStore();
    ASSERT_TRUE(log.lines().last().startsWith("[SnippetStore] Failed to load user snippets: "))
        << log.lines().last().toStdString();
    EXPECT_GT(log.lines().last().size(), QStringLiteral("[SnippetStore] Failed to load user snippets: ").size());
    store->addSnippet(userSnippet(QStringLiteral("x")));
    EXPECT_TRUE(QFileInfo(fixture.dataFile(kUserFile + ".unreadable-20240315-130000")).isDir());
    EXPECT_EQ(userFile().size(), 1);
}

TEST_F(SnippetStoreTest, SavingCreatesTheDataFolderAndWritesCompactJson)
{
    makeStore();
    const Snippet first = userSnippet(QStringLiteral("one"));
    const Snippet second = userSnippet(QStringLiteral("two"));
    store->addSnippet(first);
    store->addSnippet(second);
    EXPECT_EQ(store->userSnippets(), (QList<Snippet> { first, second }));
    EXPECT_EQ(userFile(), (QList<Snippet> { first, second }));
    EXPECT_FALSE(fixture.readData(kUserFile).contains('\n'));
    EXPECT_EQ(userChanges, 2);
}

TEST_F(SnippetStoreTest, AFailedSaveKeepsTheChangeInMemory)
{
    // A file where the data folder should be: the folder cannot be created.
    fixture.writeFile(QStringLiteral("data"), "in the way");
    makeStore();
    log.clear();
    const Snippet added = userSnippet(QStringLiteral("x"));
    store->addSnippet(added);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("[SnippetStore] Failed to save user snippets: could not create the folder "))
        << log.lines()[0].toStdString();
    EXPECT_EQ(store->userSnippets(), QList<Snippet> { added });
}

TEST_F(SnippetStoreTest, UpdateReplacesTheFirstSnippetWithTheIdInPlace)
{
    const Snippet a = userSnippet(QStringLiteral("a"), {}, QStringLiteral("A"));
    const Snippet b = userSnippet(QStringLiteral("b"), {}, QStringLiteral("B"));
    const Snippet b2 = userSnippet(QStringLiteral("b2"), {}, QStringLiteral("B"));
    writeUser({ a, b, b2 });
    makeStore();
    Snippet edited = b;
    edited.replacement = QStringLiteral("edited");
    store->updateSnippet(edited);
    EXPECT_EQ(store->userSnippets(), (QList<Snippet> { a, edited, b2 }));
    EXPECT_EQ(userFile(), (QList<Snippet> { a, edited, b2 }));
    EXPECT_EQ(userChanges, 1);
}

TEST_F(SnippetStoreTest, UpdateOfAnUnknownIdChangesAndWritesNothing)
{
    makeStore();
    Snippet builtIn = store->builtInSnippets().first();
    builtIn.replacement = QStringLiteral("changed");
    store->updateSnippet(builtIn);
    store->updateSnippet(userSnippet(QStringLiteral("ghost")));
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_EQ(store->builtInSnippets().first().replacement, QStringLiteral("smile"));
    EXPECT_FALSE(userFileExists());
    EXPECT_EQ(userChanges, 0);
}

TEST_F(SnippetStoreTest, DeleteRemovesEverySnippetWithTheIdAndAlwaysSaves)
{
    const Snippet a = userSnippet(QStringLiteral("a"), {}, QStringLiteral("A"));
    const Snippet b = userSnippet(QStringLiteral("b"), {}, QStringLiteral("B"));
    const Snippet a2 = userSnippet(QStringLiteral("a2"), {}, QStringLiteral("A"));
    writeUser({ a, b, a2 });
    makeStore();
    store->deleteSnippet(a);
    EXPECT_EQ(store->userSnippets(), QList<Snippet> { b });
    EXPECT_EQ(userFile(), QList<Snippet> { b });

    QFile::remove(fixture.dataFile(kUserFile));
    store->deleteSnippet(a);
    EXPECT_TRUE(userFileExists()) << "a delete that matched nothing did not save";
    EXPECT_EQ(userFile(), QList<Snippet> { b });
}

TEST_F(SnippetStoreTest, ImportAddsNewTriggersOnlyAsFreshUserSnippets)
{
    writeUser({ userSnippet(QStringLiteral("mine")) });
    makeStore();
    Snippet claimsBuiltIn = userSnippet(QStringLiteral("new"), { "k" }, QStringLiteral("KEEP-ME"));
    claimsBuiltIn.isBuiltIn = true;
    const QList<Snippet> file {
        userSnippet(QStringLiteral("smile")), // a built-in trigger
        userSnippet(QStringLiteral("mine")), // a user trigger
        userSnippet(QStringLiteral("Smile")), // differs in case only
        claimsBuiltIn,
        userSnippet(QStringLiteral("twice")),
        userSnippet(QStringLiteral("twice")),
    };
    fixture.writeFile(QStringLiteral("import.json"), formats::encodeSnippets(file, formats::Layout::Pretty));
    const Result<int> added = store->importSnippets(fixture.path(QStringLiteral("import.json")));
    ASSERT_TRUE(added) << added.error().toStdString();
    EXPECT_EQ(added.value(), 4);

    const QList<Snippet> imported = store->userSnippets().mid(1);
    ASSERT_EQ(imported.size(), 4);
    const QList<Snippet> expected { file[2], file[3], file[4], file[5] };
    for (qsizetype i = 0; i < imported.size(); ++i) {
        Snippet same = expected[i];
        same.id = imported[i].id;
        same.isBuiltIn = false;
        EXPECT_EQ(imported[i], same);
        EXPECT_NE(imported[i].id, expected[i].id);
    }
    EXPECT_EQ(userFile(), store->userSnippets());
    EXPECT_EQ(userChanges, 1);
}

TEST_F(SnippetStoreTest, ImportThatAddsNothingWritesNothing)
{
    makeStore();
    fixture.writeFile(QStringLiteral("import.json"),
        formats::encodeSnippets({ userSnippet(QStringLiteral("fresh")) }, formats::Layout::Pretty));
    ASSERT_EQ(store->importSnippets(fixture.path(QStringLiteral("import.json"))).value(), 1);
    QFile::remove(fixture.dataFile(kUserFile));
    const Result<int> again = store->importSnippets(fixture.path(QStringLiteral("import.json")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), 0);
    EXPECT_FALSE(userFileExists());
    EXPECT_EQ(userChanges, 1);
}

TEST_F(SnippetStoreTest, ImportFailuresChangeNothingAndLogNothing)
{
    writeUser({ userSnippet(QStringLiteral("mine")) });
    makeStore();
    const QList<Snippet> before = store->userSnippets();
    fixture.writeFile(QStringLiteral("bad.json"),
        R"([{"id":"1","name":"n","trigger":"ok","replacement":"r","keywords":[],"category":"c","isBuiltIn":false},)"
        R"({"id":"2","name":"n","trigger":"bad","replacement":"r","keywords":[],"category":"c"}])");
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        { "bad.json", R"(record 2: member "isBuiltIn" is missing)" },
        { "absent.json", "could not read the file (No such file or directory)" },
    };
    log.clear();
    for (const auto& c : cases) {
        const Result<int> result = store->importSnippets(fixture.path(QString::fromUtf8(c.file)));
        ASSERT_FALSE(result) << c.file;
        EXPECT_EQ(result.error(), QString::fromUtf8(c.error));
    }
    EXPECT_EQ(store->userSnippets(), before);
    EXPECT_EQ(userFile(), before);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(userChanges, 0);
}

TEST_F(SnippetStoreTest, ExportWritesTheUserSnippetsOnlyAndReimportsEqual)
{
    const QList<Snippet> mine { userSnippet(QStringLiteral("a"), { "x", "y" }), userSnippet(QStringLiteral("b")) };
    writeUser(mine);
    makeStore();
    fixture.writeFile(QStringLiteral("out.json"), "old contents");
    ASSERT_TRUE(store->exportSnippets(fixture.path(QStringLiteral("out.json"))));
    const QByteArray exported = test::DataFixture::read(fixture.path(QStringLiteral("out.json")));
    EXPECT_EQ(formats::decodeSnippets(exported).value(), mine);
    EXPECT_TRUE(exported.contains("\n")) << "not indented";

    test::DataFixture other;
    SnippetStore fresh(clock, other.data(), fixture.resources());
    ASSERT_EQ(fresh.importSnippets(fixture.path(QStringLiteral("out.json"))).value(), 2);
    for (qsizetype i = 0; i < mine.size(); ++i) {
        Snippet same = mine[i];
        same.id = fresh.userSnippets()[i].id;
        EXPECT_EQ(fresh.userSnippets()[i], same);
    }
}

TEST_F(SnippetStoreTest, ExportOfNoSnippetsIsAnEmptyArray)
{
    makeStore();
    ASSERT_TRUE(store->exportSnippets(fixture.path(QStringLiteral("empty.json"))));
    EXPECT_EQ(QJsonDocument::fromJson(test::DataFixture::read(fixture.path(QStringLiteral("empty.json")))),
        QJsonDocument(QJsonArray {}));
}

TEST_F(SnippetStoreTest, ExportIntoAMissingFolderFailsWithoutCreatingIt)
{
    makeStore();
    log.clear();
    const QString target = fixture.path(QStringLiteral("nowhere/out.json"));
    const Result<> result = store->exportSnippets(target);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().startsWith(QStringLiteral("the folder "))) << result.error().toStdString();
    EXPECT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("nowhere"))));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(SnippetStoreResources, TheEnvironmentOverridesTheFolderBesideTheExecutable)
{
    const QByteArray saved = qgetenv("QUORVEL_RESOURCES_DIR");
    qputenv("QUORVEL_RESOURCES_DIR", "/somewhere/else");
    EXPECT_EQ(SnippetStore::resourcesDirectory(), QStringLiteral("/somewhere/else"));
    qunsetenv("QUORVEL_RESOURCES_DIR");
    // The test runs from <build>/tests/data, two levels below the build tree's share/quorvel.
    const QString buildTree = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../share/quorvel");
    if (QFileInfo(buildTree).isDir()) {
        EXPECT_EQ(SnippetStore::resourcesDirectory(), buildTree);
    }
    qputenv("QUORVEL_RESOURCES_DIR", saved);
}

} // namespace
} // namespace quorvel
