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
#include <QThread>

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
        store->waitForUserSnippets();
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
    store->waitForUserSnippets();
    EXPECT_EQ(log.lines(),
        (QStringList { "[SnippetStore] emoji-data.json not found in bundle",
            "[SnippetStore] kaomoji-data.json not found in bundle" }));
    EXPECT_TRUE(store->allSnippets().isEmpty());
}

// Kaomoji triggers that were renamed keep their counts, unless the old trigger is in use
// again, and nothing moves while the user's snippets (which might hold one) are unknown.
TEST_F(SnippetStoreTest, CountsOfRenamedTriggersMoveToTheNewOnes)
{
    writeKaomoji(
        { record(QStringLiteral("kao_sad")), record(QStringLiteral("kao_party")), record(QStringLiteral("kao_mad")) });
    writeUser({ userSnippet(QStringLiteral("party")) });
    fixture.writeData(QStringLiteral("usage-counts.json"), R"({"sad":3,"kao_sad":1,"party":2,"mad":4,"smile":5})");
    makeStore();
    const QHash<QString, qint64> expected { { "kao_sad", 4 }, { "party", 2 }, { "kao_mad", 4 }, { "smile", 5 } };
    EXPECT_EQ(store->usageTracker()->usageCounts(), expected);
    makeStore(); // read back from the file: moved once, not again
    EXPECT_EQ(store->usageTracker()->usageCounts(), expected);

    // A user file that is a link to itself cannot be read.
    fixture.writeData(QStringLiteral("usage-counts.json"), R"({"sad":3})");
    QFile::remove(fixture.dataFile(kUserFile));
    ASSERT_TRUE(QFile::link(fixture.dataFile(kUserFile), fixture.dataFile(kUserFile)));
    makeStore();
    ASSERT_FALSE(store->userSnippetsLoaded());
    EXPECT_EQ(store->usageTracker()->usageCounts(), (QHash<QString, qint64> { { "sad", 3 } }));
}

// The command line's store scores a user file in the plain form as it lies on disk, making
// snippets of the best matches only. Any other file it reads whole, as the program does, and
// so it does while a renamed trigger has a count: moving it needs every trigger in use.
TEST_F(SnippetStoreTest, OneSearchReadsTheUserFileWholeOnlyWhenItMust)
{
    writeKaomoji({ record(QStringLiteral("kao_sad")) });
    const QByteArray plain = formats::encodeSnippets(
        { userSnippet(QStringLiteral("sam")), userSnippet(QStringLiteral("sad_face")) }, formats::Layout::Compact);
    const QByteArray withMore = QByteArray(plain).replace("\"id\":", "\"future\":1,\"id\":");
    const QStringList userFirst { "sad_face", "sam", "kao_sad" };
    const struct {
        const char* what;
        QByteArray file;
        QByteArray counts;
        QStringList found;
        qsizetype readWhole; // user snippets the store holds after the search
        QHash<QString, qint64> countsAfter;
    } cases[] = {
        { "plain", plain, R"({"sad_face":2})", userFirst, 0, { { "sad_face", 2 } } },
        { "a member more", withMore, R"({"sad_face":2})", userFirst, 2, { { "sad_face", 2 } } },
        { "a renamed trigger's count", plain, R"({"sad":3})", { "sam", "sad_face", "kao_sad" }, 2,
            { { "kao_sad", 3 } } },
        { "malformed", R"([{"id":"1"}])", R"({"sad_face":2})", { "kao_sad" }, 0, { { "sad_face", 2 } } },
    };
    for (const auto& c : cases) {
        fixture.writeData(kUserFile, c.file);
        fixture.writeData(QStringLiteral("usage-counts.json"), c.counts);
        SnippetStore once(clock, fixture.data(), fixture.resources(), {}, SnippetStore::Use::OneSearch);
        QStringList found;
        for (const Snippet& s : once.search(QStringLiteral("sa"), 8))
            found.append(s.trigger);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(once.userSnippets().size(), c.readWhole) << c.what;
        EXPECT_EQ(once.storageProblem().isEmpty(), c.file != "[{\"id\":\"1\"}]") << c.what;
        // Read back from the file.
        const SnippetStore after(clock, fixture.data(), fixture.resources(), {}, SnippetStore::Use::OneSearch);
        EXPECT_EQ(after.usageTracker()->usageCounts(), c.countsAfter) << c.what;
    }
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

// A change made while the file is still being read is made to what the file holds, and the
// read's late notice changes nothing afterwards.
TEST_F(SnippetStoreTest, AChangeMadeBeforeTheFileIsReadIsMadeToItsSnippetsAndKept)
{
    const Snippet a = userSnippet(QStringLiteral("a"));
    const Snippet b = userSnippet(QStringLiteral("b"));
    const Snippet c = userSnippet(QStringLiteral("c"));
    Snippet renamed = a;
    renamed.trigger = QStringLiteral("a2");
    fixture.writeFile(QStringLiteral("import.json"), formats::encodeSnippets({ c }, formats::Layout::Pretty));
    const QString importFile = fixture.path(QStringLiteral("import.json"));
    const struct {
        const char* what;
        std::function<bool(SnippetStore&)> change;
        QStringList triggers;
    } cases[] = {
        { "add", [&](SnippetStore& s) { return s.addSnippet(c).ok(); }, { "a", "b", "c" } },
        { "update", [&](SnippetStore& s) { return s.updateSnippet(renamed).ok(); }, { "a2", "b" } },
        { "delete", [&](SnippetStore& s) { return s.deleteSnippet(b).ok(); }, { "a" } },
        { "import", [&](SnippetStore& s) { return s.importSnippets(importFile).ok(); }, { "a", "b", "c" } },
    };
    for (const auto& step : cases) {
        writeUser({ a, b });
        store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
        ASSERT_TRUE(step.change(*store)) << step.what;
        QCoreApplication::processEvents(); // the read's own notice comes late
        store->waitForUserSnippets();
        QStringList inMemory;
        QStringList inFile;
        for (const Snippet& s : store->userSnippets())
            inMemory.append(s.trigger);
        for (const Snippet& s : userFile())
            inFile.append(s.trigger);
        EXPECT_EQ(inMemory, step.triggers) << step.what;
        EXPECT_EQ(inFile, step.triggers) << step.what;
        EXPECT_EQ(store->search(step.triggers.last(), 8).value(0).trigger, step.triggers.last()) << step.what;
    }
}

// Searches find the built-in snippets while the file is read, and the user snippets from the
// moment the list holds them: each notice already finds its snippets searchable.
TEST_F(SnippetStoreTest, UserSnippetsJoinTheSearchTogetherWithTheList)
{
    QList<Snippet> mine;
    for (int i = 0; i < 2000; ++i)
        mine.append(userSnippet(QStringLiteral("smile_%1").arg(i)));
    writeUser(mine);
    store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
    QStringList seen;
    QObject::connect(store.get(), &SnippetStore::userSnippetsChanged, [&] {
        const QList<Snippet> found = store->search(QStringLiteral("smile_1999"), 8);
        seen.append(found.isEmpty() ? QString() : found.first().trigger);
        EXPECT_EQ(store->search(QStringLiteral("s"), 8).size(), 8);
    });
    EXPECT_TRUE(store->loadingUserSnippets());
    EXPECT_EQ(store->search(QStringLiteral("smile"), 8).value(0).id, "emoji_smile");
    EXPECT_TRUE(store->search(QStringLiteral("smile_1999"), 8).isEmpty()) << "found before the list held it";
    EXPECT_TRUE(store->userSnippets().isEmpty());

    // A second read asked for while the first is under way: only the last file counts.
    mine.append(userSnippet(QStringLiteral("smile_2000")));
    writeUser(mine);
    store->loadUserSnippets();
    for (int turn = 0; turn < 1000 && store->loadingUserSnippets(); ++turn) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    ASSERT_FALSE(store->loadingUserSnippets());
    EXPECT_EQ(seen, QStringList { "smile_1999" });
    EXPECT_EQ(store->userSnippets(), mine);
    EXPECT_EQ(store->search(QStringLiteral("smile_2000"), 8).value(0).trigger, "smile_2000");
}

TEST_F(SnippetStoreTest, AUserFileThatCannotBeDecodedIsCopiedAsideAtStartAndNamed)
{
    const QByteArray broken = R"([{"id":"1","name":"lost?","trigger":"x"}])";
    fixture.writeData(kUserFile, broken);
    fixture.writeData(kUserFile + ".unreadable-20240315-130000", "an older one");
    int problemNotices = 0;
    makeStore();
    const QString copy = kUserFile + ".unreadable-20240315-130000-2";
    const QString problem
        = QStringLiteral("Your snippets were not loaded: %1 could not be read (record 1: member \"replacement\" is "
                         "missing). A copy of it was kept as %2; changes you make now are saved in a new file.")
              .arg(QDir::toNativeSeparators(fixture.dataFile(kUserFile)),
                  QDir::toNativeSeparators(fixture.dataFile(copy)));
    EXPECT_EQ(log.lines().mid(2),
        (QStringList { R"([SnippetStore] Failed to load user snippets: record 1: member "replacement" is missing)",
            "[SnippetStore] Kept a copy of unreadable user-snippets.json as " + copy, "[SnippetStore] " + problem }));
    EXPECT_EQ(store->storageProblem(), problem);
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_TRUE(store->userSnippetsLoaded());
    EXPECT_EQ(fixture.readData(kUserFile), broken) << "loading changed the unreadable file";
    EXPECT_EQ(fixture.readData(copy), broken);
    EXPECT_EQ(fixture.readData(kUserFile + ".unreadable-20240315-130000"), "an older one");

    // Started again on the same file: the copy that holds it is named again, not made again.
    makeStore();
    QObject::connect(store.get(), &SnippetStore::storageProblemChanged, [&] { ++problemNotices; });
    EXPECT_EQ(store->storageProblem(), problem);
    EXPECT_EQ(QDir(fixture.data()).entryList(QDir::Files).size(), 3);

    log.clear();
    const Snippet added = userSnippet(QStringLiteral("new"));
    ASSERT_TRUE(store->addSnippet(added));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_EQ(userFile(), QList<Snippet> { added });
    EXPECT_EQ(fixture.readData(copy), broken);
    EXPECT_EQ(store->storageProblem(), problem) << "the copy is still named for the rest of the session";
    EXPECT_EQ(problemNotices, 0);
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

TEST_F(SnippetStoreTest, AFailedSaveChangesNothingAndSaysWhy)
{
    // A file where the data folder should be: the folder cannot be created.
    fixture.writeFile(QStringLiteral("data"), "in the way");
    makeStore();
    log.clear();
    const Result<> added = store->addSnippet(userSnippet(QStringLiteral("x")));
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(),
        QStringLiteral("Could not save: the folder %1 cannot be created: %2 is a file, not a folder")
            .arg(QDir::toNativeSeparators(fixture.data()), QDir::toNativeSeparators(fixture.path("data"))));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines()[0], "[SnippetStore] Failed to save user snippets: " + added.error().mid(16));
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_EQ(userChanges, 0);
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
    ASSERT_TRUE(store->updateSnippet(edited));
    EXPECT_EQ(store->userSnippets(), (QList<Snippet> { a, edited, b2 }));
    EXPECT_EQ(userFile(), (QList<Snippet> { a, edited, b2 }));
    EXPECT_EQ(userChanges, 1);
}

TEST_F(SnippetStoreTest, UpdateOfAnUnknownIdFailsAndChangesAndWritesNothing)
{
    makeStore();
    Snippet builtIn = store->builtInSnippets().first();
    builtIn.replacement = QStringLiteral("changed");
    for (const Snippet& unknown : { builtIn, userSnippet(QStringLiteral("ghost")) }) {
        const Result<> updated = store->updateSnippet(unknown);
        ASSERT_FALSE(updated);
        EXPECT_EQ(updated.error(), u"Could not save: the snippet is no longer among your snippets");
    }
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
    ASSERT_TRUE(store->deleteSnippet(a));
    EXPECT_EQ(store->userSnippets(), QList<Snippet> { b });
    EXPECT_EQ(userFile(), QList<Snippet> { b });

    QFile::remove(fixture.dataFile(kUserFile));
    ASSERT_TRUE(store->deleteSnippet(a));
    EXPECT_TRUE(userFileExists()) << "a delete that matched nothing did not save";
    EXPECT_EQ(userFile(), QList<Snippet> { b });
}

TEST_F(SnippetStoreTest, ImportAddsNewTriggersOnlyAsFreshUserSnippetsAndTheFirstOfATriggerTwice)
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
    const Result<snippetImport::Summary> added = store->importSnippets(fixture.path(QStringLiteral("import.json")));
    ASSERT_TRUE(added) << added.error().toStdString();
    EXPECT_EQ(added.value(), (snippetImport::Summary { 3, 1, "record 6 repeats the trigger of record 5" }));

    const QList<Snippet> imported = store->userSnippets().toList().mid(1);
    ASSERT_EQ(imported.size(), 3);
    const QList<Snippet> expected { file[2], file[3], file[4] };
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
    ASSERT_EQ(store->importSnippets(fixture.path(QStringLiteral("import.json"))).value().added, 1);
    QFile::remove(fixture.dataFile(kUserFile));
    const Result<snippetImport::Summary> again = store->importSnippets(fixture.path(QStringLiteral("import.json")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), snippetImport::Summary {});
    EXPECT_EQ(again.value().text(), u"Imported 0 snippets");
    EXPECT_FALSE(userFileExists());
    EXPECT_EQ(userChanges, 1);
}

TEST_F(SnippetStoreTest, ImportFailuresChangeNothingAndLogNothing)
{
    writeUser({ userSnippet(QStringLiteral("mine")) });
    makeStore();
    const QList<Snippet> before = store->userSnippets().toList();
    fixture.writeFile(QStringLiteral("bad.json"),
        R"([{"id":"1","name":"n","trigger":"ok","replacement":"r","keywords":[],"category":"c","isBuiltIn":false},)"
        R"({"id":"2","name":"n","trigger":"bad","replacement":"r","keywords":[],"category":"c"}])");
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        { "bad.json", R"(Import failed: record 2: member "isBuiltIn" is missing)" },
        { "absent.json", "Import failed: could not read the file (No such file or directory)" },
    };
    log.clear();
    for (const auto& c : cases) {
        const Result<snippetImport::Summary> result = store->importSnippets(fixture.path(QString::fromUtf8(c.file)));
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
    ASSERT_EQ(fresh.importSnippets(fixture.path(QStringLiteral("out.json"))).value().added, 2);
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
    EXPECT_EQ(result.error(),
        QStringLiteral("Export failed: the folder %1 does not exist")
            .arg(QDir::toNativeSeparators(fixture.path(QStringLiteral("nowhere")))));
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
