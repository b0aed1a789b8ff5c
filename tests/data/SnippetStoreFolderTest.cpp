// The user snippets moved to another folder (a synced one): a folder that holds a user file
// already is taken as it is, one without gets the snippets copied, and nothing is lost or
// written over either way.
#include "DataFixture.h"
#include "data/SnippetFormats.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::userSnippet;
using Move = SnippetStore::FolderMove;

const QString kUserFile = QStringLiteral("user-snippets.json");

class SnippetStoreFolderTest : public testing::Test {
protected:
    SnippetStoreFolderTest()
    {
        fixture.writeResource(QStringLiteral("emoji-data.json"), test::dataFileJson({ test::record("smile") }));
        fixture.writeResource(QStringLiteral("kaomoji-data.json"), test::dataFileJson({}));
        fixture.writeData(kUserFile, bytesOf(mine));
        store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
        store->waitForUserSnippets();
    }

    static QByteArray bytesOf(const QList<Snippet>& snippets)
    {
        return formats::encodeSnippets(snippets, formats::Layout::Compact);
    }
    QString synced() const { return fixture.path(QStringLiteral("Sync/Quorvel")); }
    QString syncedFile() const { return QDir(synced()).filePath(kUserFile); }
    QList<Snippet> decoded(const QString& path) const
    {
        return formats::decodeSnippets(test::DataFixture::read(path)).value();
    }

    fake::FakeClock clock;
    test::DataFixture fixture;
    const QList<Snippet> mine { userSnippet("one"), userSnippet("two") };
    std::unique_ptr<SnippetStore> store;
    test::LogCapture log;
};

TEST_F(SnippetStoreFolderTest, AFolderWithoutSnippetsGetsACopyAndIsWatchedFromThenOn)
{
    const Result<Move> moved = store->moveUserSnippets(synced());
    ASSERT_TRUE(moved) << moved.error().toStdString();
    EXPECT_EQ(moved.value().kind, Move::Copied);
    EXPECT_EQ(moved.value().count, 2);
    EXPECT_EQ(store->userSnippetsFolder(), synced());
    EXPECT_EQ(decoded(syncedFile()), mine);
    EXPECT_EQ(decoded(fixture.dataFile(kUserFile)), mine) << "the old file stays";

    // Changes go to the new file, the usage counts stay in the data folder.
    ASSERT_TRUE(store->addSnippet(userSnippet("three")));
    EXPECT_EQ(decoded(syncedFile()).size(), 3);
    EXPECT_EQ(decoded(fixture.dataFile(kUserFile)), mine);
    store->usageTracker()->recordUsage(QStringLiteral("smile"));
    EXPECT_TRUE(QFile::exists(fixture.dataFile(QStringLiteral("usage-counts.json"))));
    EXPECT_FALSE(QFile::exists(QDir(synced()).filePath(QStringLiteral("usage-counts.json"))));

    // Another machine's change arrives in the synced folder; the old one is no longer watched.
    test::writeFile(fixture.dataFile(kUserFile), bytesOf({}));
    test::writeFile(syncedFile(), bytesOf({ mine[1] }));
    ASSERT_TRUE(test::waitUntil([&] { return store->userSnippets() == QList<Snippet> { mine[1] }; }));
}

TEST_F(SnippetStoreFolderTest, AFolderThatHoldsSnippetsIsUsedAsItIs)
{
    const QList<Snippet> theirs { userSnippet("laptop") };
    test::writeFile(syncedFile(), bytesOf(theirs));
    const Result<Move> moved = store->moveUserSnippets(synced());
    ASSERT_TRUE(moved) << moved.error().toStdString();
    EXPECT_EQ(moved.value().kind, Move::UsedExisting);
    EXPECT_EQ(moved.value().count, 1);
    EXPECT_EQ(store->userSnippets(), theirs);
    EXPECT_EQ(decoded(syncedFile()), theirs);
    EXPECT_EQ(decoded(fixture.dataFile(kUserFile)), mine) << "the snippets left behind stay where they were";
    EXPECT_FALSE(store->search(QStringLiteral("laptop"), 8).isEmpty());

    // A store made for the chosen folder, as at the next start, reads it there.
    SnippetStore next(clock, fixture.data(), fixture.resources(), synced());
    next.waitForUserSnippets();
    EXPECT_EQ(next.userSnippets(), theirs);

    // Back to the data folder, by the same rule: the file there is used.
    ASSERT_EQ(store->moveUserSnippets(fixture.data()).value().kind, Move::UsedExisting);
    EXPECT_EQ(store->userSnippets(), mine);
    EXPECT_EQ(store->moveUserSnippets(fixture.data()).value().kind, Move::Unchanged);
}

TEST_F(SnippetStoreFolderTest, AFolderThatCannotBeUsedChangesNothing)
{
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* error; // the start of it
    } cases[] = {
        { "a file there that is not snippets", [&] { test::writeFile(syncedFile(), "[{\"half"); },
            "Your snippets were not moved: " },
        { "a file where the folder should be", [&] { test::writeFile(synced(), "not a folder"); },
            "Your snippets were not moved: the folder " },
    };
    for (const auto& c : cases) {
        QDir(fixture.path(QStringLiteral("Sync"))).removeRecursively();
        c.prepare();
        const QByteArray there = QFile::exists(syncedFile()) ? test::DataFixture::read(syncedFile()) : QByteArray();
        const Result<Move> moved = store->moveUserSnippets(synced());
        ASSERT_FALSE(moved) << c.name;
        EXPECT_TRUE(moved.error().startsWith(QString::fromUtf8(c.error)))
            << c.name << ": " << moved.error().toStdString();
        EXPECT_EQ(store->userSnippetsFolder(), fixture.data()) << c.name;
        EXPECT_EQ(store->userSnippets(), mine) << c.name;
        if (QFile::exists(syncedFile())) {
            EXPECT_EQ(test::DataFixture::read(syncedFile()), there) << c.name << ": written over";
        }
        EXPECT_TRUE(QDir(synced()).entryList({ kUserFile + QStringLiteral(".unreadable-*") }).isEmpty()) << c.name;
    }
}

// A synced folder or drive that is not there at start: nothing is made in its place, and the
// way back to the data folder stays open.
TEST_F(SnippetStoreFolderTest, AChosenFolderThatIsGoneIsNotWrittenInto)
{
    SnippetStore gone(clock, fixture.data(), fixture.resources(), synced());
    gone.waitForUserSnippets();
    EXPECT_TRUE(gone.storageProblem().contains(u"is not there")) << gone.storageProblem().toStdString();
    EXPECT_FALSE(gone.addSnippet(userSnippet("three")));
    EXPECT_FALSE(QFileInfo::exists(synced()));
    const Result<Move> back = gone.moveUserSnippets(fixture.data());
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(gone.userSnippets(), mine);
    EXPECT_TRUE(gone.storageProblem().isEmpty());
    EXPECT_TRUE(gone.addSnippet(userSnippet("three")));
}

} // namespace
} // namespace quorvel
