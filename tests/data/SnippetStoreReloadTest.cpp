// The user file changed outside the program (an editor, a sync tool) is loaded again on its
// own; one that cannot be decoded is kept aside and reported, and nothing is written over
// a change from outside unseen.
#include "DataFixture.h"
#include "data/SnippetFormats.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using test::userSnippet;

const QString kUserFile = QStringLiteral("user-snippets.json");

class SnippetStoreReloadTest : public testing::Test {
protected:
    SnippetStoreReloadTest()
    {
        fixture.writeResource(QStringLiteral("emoji-data.json"), test::dataFileJson({ test::record("smile") }));
        fixture.writeResource(QStringLiteral("kaomoji-data.json"), test::dataFileJson({}));
        writeInPlace(bytesOf(before));
        store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
        store->waitForUserSnippets();
        QObject::connect(store.get(), &SnippetStore::userSnippetsChanged, [this] { ++userChanges; });
        log.clear();
    }

    static QByteArray bytesOf(const QList<Snippet>& snippets)
    {
        return formats::encodeSnippets(snippets, formats::Layout::Compact);
    }
    QString userPath() const { return fixture.dataFile(kUserFile); }
    // As an editor that writes the file itself does: truncated, then written.
    void writeInPlace(const QByteArray& bytes) const
    {
        QDir().mkpath(fixture.data());
        QFile file(userPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void appendInPlace(const QByteArray& bytes) const
    {
        QFile file(userPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // As sync tools and most editors do: a new file renamed over the old one.
    void replaceByRename(const QByteArray& bytes) const
    {
        const QString temporary = fixture.dataFile(QStringLiteral(".user-snippets.json.sync-tmp"));
        test::writeFile(temporary, bytes);
        ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(userPath()).constData()), 0);
    }
    bool holdsSoon(const QList<Snippet>& snippets)
    {
        return test::waitUntil([&] { return store->userSnippets() == snippets; });
    }
    // Lets the watcher's waits run out: whatever it would do has been done.
    static void letWatcherSettle()
    {
        test::waitUntil([] { return false; }, UserFileWatcher::QuietPeriod + SnippetStore::MalformedGrace + 300ms);
    }
    QStringList keptCopies() const
    {
        return QDir(fixture.data()).entryList({ kUserFile + QStringLiteral(".unreadable-*") }, QDir::Files);
    }
    int linesWith(const QString& text) const { return static_cast<int>(log.lines().filter(text).size()); }

    fake::FakeClock clock;
    test::DataFixture fixture;
    const QList<Snippet> before { userSnippet("one"), userSnippet("two") };
    std::unique_ptr<SnippetStore> store;
    int userChanges = 0;
    test::LogCapture log;
};

TEST_F(SnippetStoreReloadTest, AChangeFromOutsideIsLoadedWhetherWrittenInPlaceOrRenamedOver)
{
    const QList<Snippet> edited { before[0], userSnippet("three") };
    writeInPlace(bytesOf(edited));
    ASSERT_TRUE(holdsSoon(edited));
    EXPECT_EQ(linesWith("Reloaded 2 user snippets changed outside Quorvel"), 1);

    // Each rename ends the watch on the file it replaced; the next change is seen all the same.
    for (int round = 0; round < 2; ++round) {
        const QList<Snippet> synced
            = store->userSnippets().toList() + QList<Snippet> { userSnippet(QString::number(round)) };
        replaceByRename(bytesOf(synced));
        ASSERT_TRUE(holdsSoon(synced)) << "round " << round;
    }
    // And after the renames, a write in place to the new file.
    writeInPlace(bytesOf(before));
    ASSERT_TRUE(holdsSoon(before));
    EXPECT_TRUE(store->storageProblem().isEmpty());
    EXPECT_TRUE(keptCopies().isEmpty());
    // Search sees the snippets the file holds now.
    EXPECT_TRUE(store->search(QStringLiteral("three"), 8).isEmpty());
    EXPECT_FALSE(store->search(QStringLiteral("two"), 8).isEmpty());
}

TEST_F(SnippetStoreReloadTest, AHalfWrittenFileIsLoadedOnceItIsWhole)
{
    const QList<Snippet> whole = before + QList<Snippet> { userSnippet("three") };
    const QByteArray bytes = bytesOf(whole);
    writeInPlace(bytes.left(bytes.size() / 2));
    // A pause longer than the quiet period, shorter than the grace a malformed file gets.
    test::waitUntil([] { return false; }, UserFileWatcher::QuietPeriod + 150ms);
    EXPECT_EQ(store->userSnippets(), before) << "half a file is never taken";
    appendInPlace(bytes.mid(bytes.size() / 2));
    ASSERT_TRUE(holdsSoon(whole));
    letWatcherSettle();
    EXPECT_TRUE(keptCopies().isEmpty()) << "nothing reported for a file still being written";
    EXPECT_TRUE(store->storageProblem().isEmpty());
    EXPECT_EQ(linesWith("Failed to load user snippets"), 0);
}

TEST_F(SnippetStoreReloadTest, AMalformedFileFromOutsideIsKeptAsideAndReportedWhileTheSnippetsStay)
{
    const QByteArray broken = QByteArrayLiteral("[{\"id\": \"conflict\"");
    replaceByRename(broken);
    ASSERT_TRUE(test::waitUntil([&] { return !store->storageProblem().isEmpty(); }));
    EXPECT_EQ(store->userSnippets(), before);
    ASSERT_EQ(keptCopies().size(), 1);
    EXPECT_EQ(fixture.readData(keptCopies().first()), broken);
    EXPECT_EQ(fixture.readData(kUserFile), broken) << "not written over while nothing changed";
    EXPECT_TRUE(store->storageProblem().contains(QStringLiteral("was changed outside Quorvel")))
        << store->storageProblem().toStdString();
    EXPECT_TRUE(store->storageProblem().contains(keptCopies().first()));
    EXPECT_EQ(linesWith("Kept a copy of unreadable user-snippets.json as " + keptCopies().first()), 1);

    // The next change saves the snippets shown, the copy stays; a good file clears the report.
    ASSERT_TRUE(store->addSnippet(userSnippet("three")));
    EXPECT_EQ(formats::decodeSnippets(fixture.readData(kUserFile)).value(), store->userSnippets());
    EXPECT_EQ(keptCopies().size(), 1);
    replaceByRename(bytesOf(before));
    ASSERT_TRUE(holdsSoon(before));
    EXPECT_TRUE(store->storageProblem().isEmpty());
}

TEST_F(SnippetStoreReloadTest, OurOwnSavesAreNotLoadedAgain)
{
    ASSERT_TRUE(store->addSnippet(userSnippet("three")));
    ASSERT_TRUE(store->deleteSnippet(before[0]));
    letWatcherSettle();
    EXPECT_EQ(userChanges, 2) << "one change per save, none from the watcher";
    EXPECT_EQ(linesWith("Reloaded"), 0);
    // Nor do the other files of the folder, written on every expansion.
    store->usageTracker()->recordUsage(QStringLiteral("smile"));
    letWatcherSettle();
    EXPECT_EQ(userChanges, 2);
}

TEST_F(SnippetStoreReloadTest, ASaveTakesInAChangeFromOutsideThatWasNotLoadedYet)
{
    const Snippet fromOutside = userSnippet("synced");
    replaceByRename(bytesOf(before + QList<Snippet> { fromOutside }));
    // At once, before the watcher's quiet period is over.
    ASSERT_TRUE(store->addSnippet(userSnippet("typed")));
    ASSERT_EQ(store->userSnippets().size(), 4);
    EXPECT_EQ(store->userSnippets()[2], fromOutside);
    EXPECT_EQ(formats::decodeSnippets(fixture.readData(kUserFile)).value(), store->userSnippets());
}

TEST_F(SnippetStoreReloadTest, AFileRemovedFromOutsideLeavesTheSnippetsInMemory)
{
    ASSERT_TRUE(QFile::remove(userPath()));
    letWatcherSettle();
    EXPECT_EQ(store->userSnippets(), before);
    EXPECT_FALSE(QFile::exists(userPath())) << "nothing written until the user changes something";
    // The folder made again from outside, the file put back: still watched.
    replaceByRename(bytesOf({ before[1] }));
    ASSERT_TRUE(holdsSoon({ before[1] }));
}

} // namespace
} // namespace quorvel
