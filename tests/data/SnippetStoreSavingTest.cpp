// Every save either succeeds or says it failed, with the system's cause, and leaves the
// snippets and the file as they were; snippets that could not be loaded are never saved over.
#include "DataFixture.h"
#include "StorageConditions.h"
#include "data/SnippetFormats.h"
#include "data/SnippetStore.h"
#include "platform/fake/FakeClock.h"
#include "support/LogCapture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::record;
using test::userSnippet;

const QString kUserFile = QStringLiteral("user-snippets.json");

class SnippetStoreSavingTest : public testing::Test {
protected:
    SnippetStoreSavingTest()
    {
        clock.setTimeZone(QTimeZone("Europe/Berlin")); // 12:00 UTC is 13:00 local
        fixture.writeResource(
            QStringLiteral("emoji-data.json"), test::dataFileJson({ record(QStringLiteral("smile")) }));
        fixture.writeResource(QStringLiteral("kaomoji-data.json"), test::dataFileJson({}));
    }

    void writeUser(const QList<Snippet>& snippets)
    {
        fixture.writeData(kUserFile, formats::encodeSnippets(snippets, formats::Layout::Compact));
    }
    QString userPath() const { return fixture.dataFile(kUserFile); }
    QString native(const QString& path) const { return QDir::toNativeSeparators(path); }

    SnippetStore& makeStore()
    {
        store = std::make_unique<SnippetStore>(clock, fixture.data(), fixture.resources());
        store->waitForUserSnippets();
        QObject::connect(store.get(), &SnippetStore::userSnippetsChanged, [this] { ++userChanges; });
        return *store;
    }
    QString importFile(const QList<Snippet>& snippets)
    {
        fixture.writeFile(QStringLiteral("import.json"), formats::encodeSnippets(snippets, formats::Layout::Pretty));
        return fixture.path(QStringLiteral("import.json"));
    }

    // Each operation that writes fails with `error` and changes neither list nor file: the
    // file holds `fileBefore`, or is not there when that is null (nothing: not looked at).
    void expectEveryWriteFails(const QString& error, const std::optional<QByteArray>& fileBefore)
    {
        const QList<Snippet> before = store->userSnippets().toList();
        const int changes = userChanges;
        const QString import = importFile({ userSnippet(QStringLiteral("imported")) });
        Snippet edited = before.isEmpty() ? userSnippet(QStringLiteral("x")) : before.first();
        edited.name = QStringLiteral("edited");
        const auto check = [&error](const char* what, const auto& result) {
            ASSERT_FALSE(result) << what;
            EXPECT_EQ(result.error(), error) << what;
        };
        check("add", store->addSnippet(userSnippet(QStringLiteral("added"))));
        // An update of a snippet the store does not hold fails for that reason first.
        if (!before.isEmpty() || !store->userSnippetsLoaded())
            check("update", store->updateSnippet(edited));
        check("delete", store->deleteSnippet(edited));
        check("import", store->importSnippets(import));
        EXPECT_EQ(store->userSnippets(), before);
        EXPECT_EQ(userChanges, changes);
        if (!fileBefore)
            return;
        if (fileBefore->isNull()) {
            EXPECT_FALSE(QFileInfo(userPath()).isFile());
        } else {
            EXPECT_EQ(test::DataFixture::read(userPath()), *fileBefore);
        }
    }

    test::LogCapture log;
    fake::FakeClock clock;
    test::DataFixture fixture;
    std::unique_ptr<SnippetStore> store;
    int userChanges = 0;
};

TEST_F(SnippetStoreSavingTest, AFolderThatIsAFileIsReportedAtStartAndFailsEverySave)
{
    fixture.writeFile(QStringLiteral("data"), "in the way");
    makeStore();
    const QString folder = native(fixture.data());
    const QString file = native(fixture.path(QStringLiteral("data")));
    EXPECT_EQ(store->storageProblem(),
        QStringLiteral("Changes to your snippets cannot be saved: the data folder %1 cannot be created (%2 is a file, "
                       "not a folder).")
            .arg(folder, file));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[SnippetStore] ") + store->storageProblem()));
    log.clear();
    expectEveryWriteFails(
        QStringLiteral("Could not save: the folder %1 cannot be created: %2 is a file, not a folder").arg(folder, file),
        QByteArray());
    EXPECT_TRUE(log.lines().first().startsWith("[SnippetStore] Failed to save user snippets: the folder "))
        << log.lines().first().toStdString();
}

TEST_F(SnippetStoreSavingTest, OnAFullDiskEverySaveSaysSoAndTheFileKeepsItsContents)
{
    test::FullDisk disk(fixture.data());
    if (disk.unavailable())
        GTEST_SKIP() << disk.unavailable()->toStdString();
    const QList<Snippet> mine { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")) };
    writeUser(mine);
    const QByteArray stored = test::DataFixture::read(userPath());
    disk.fill();
    makeStore();
    EXPECT_EQ(store->userSnippets(), mine);
    EXPECT_EQ(store->storageProblem(), u"");
    expectEveryWriteFails(QStringLiteral("Could not save: no space left on device"), stored);
    // Nothing half-written is left beside the file.
    EXPECT_EQ(QDir(fixture.data()).entryList(QDir::Files | QDir::Hidden), (QStringList { ".filler", kUserFile }));
}

TEST_F(SnippetStoreSavingTest, AReadOnlyFolderIsReportedAtStartAndSavesAgainOnceItIsWritable)
{
    const QList<Snippet> mine { userSnippet(QStringLiteral("a")) };
    writeUser(mine);
    const QByteArray stored = test::DataFixture::read(userPath());
    test::OrdinaryUser user(fixture.root());
    if (user.unavailable())
        GTEST_SKIP() << user.unavailable()->toStdString();
    user.setMode(fixture.data(), 0555);
    makeStore();
    const QString folder = native(fixture.data());
    EXPECT_EQ(store->userSnippets(), mine);
    EXPECT_EQ(store->storageProblem(),
        QStringLiteral("Changes to your snippets cannot be saved: the data folder %1 cannot be written (permission "
                       "denied).")
            .arg(folder));
    expectEveryWriteFails(
        QStringLiteral("Could not save: cannot write in the folder %1: permission denied").arg(folder), stored);

    int notices = 0;
    QObject::connect(store.get(), &SnippetStore::storageProblemChanged, [&] { ++notices; });
    user.setMode(fixture.data(), 0755);
    const Snippet added = userSnippet(QStringLiteral("added"));
    ASSERT_TRUE(store->addSnippet(added));
    EXPECT_EQ(store->userSnippets(), mine + QList<Snippet> { added });
    EXPECT_EQ(store->storageProblem(), u"") << "a save that worked leaves the problem standing";
    EXPECT_EQ(notices, 1);
}

TEST_F(SnippetStoreSavingTest, AnUnreadableFolderLoadsNothingSavesNothingAndLoadsWhenItCanBeRead)
{
    const QList<Snippet> mine { userSnippet(QStringLiteral("a")), userSnippet(QStringLiteral("b")) };
    writeUser(mine);
    const QByteArray stored = test::DataFixture::read(userPath());
    test::OrdinaryUser user(fixture.root());
    if (user.unavailable())
        GTEST_SKIP() << user.unavailable()->toStdString();
    user.setMode(fixture.data(), 0);
    makeStore();
    const QString reason
        = QStringLiteral("the data folder %1 cannot be read (permission denied)").arg(native(fixture.data()));
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_FALSE(store->userSnippetsLoaded());
    EXPECT_EQ(store->storageProblem(),
        QStringLiteral("Your snippets were not loaded: %1. Nothing will be saved over them until they can be read.")
            .arg(reason));
    expectEveryWriteFails(
        QStringLiteral("Could not save: your snippets were not loaded (%1), and saving now would replace them")
            .arg(reason),
        std::nullopt);
    const Result<> exported = store->exportSnippets(fixture.path(QStringLiteral("out.json")));
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error(), QStringLiteral("Export failed: your snippets were not loaded (%1)").arg(reason));
    EXPECT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("out.json"))));

    // Once the folder can be read, the next save loads the snippets first and keeps them.
    user.setMode(fixture.data(), 0755);
    EXPECT_EQ(test::DataFixture::read(userPath()), stored);
    const Snippet added = userSnippet(QStringLiteral("added"));
    ASSERT_TRUE(store->addSnippet(added));
    EXPECT_EQ(store->userSnippets(), mine + QList<Snippet> { added });
    EXPECT_EQ(formats::decodeSnippets(test::DataFixture::read(userPath())).value(), mine + QList<Snippet> { added });
    EXPECT_EQ(store->storageProblem(), u"");
    EXPECT_TRUE(store->userSnippetsLoaded());
}

TEST_F(SnippetStoreSavingTest, AUserFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver)
{
    writeUser({ userSnippet(QStringLiteral("a")) });
    const QByteArray stored = test::DataFixture::read(userPath());
    {
        test::OrdinaryUser user(fixture.root());
        if (user.unavailable())
            GTEST_SKIP() << user.unavailable()->toStdString();
        user.setMode(userPath(), 0);
        makeStore();
        const QString reason = QStringLiteral("%1 cannot be read (permission denied)").arg(native(userPath()));
        EXPECT_EQ(store->storageProblem(),
            QStringLiteral("Your snippets were not loaded: %1. It is left as it is, and nothing will be saved over it "
                           "until it can be read.")
                .arg(reason));
        log.clear();
        expectEveryWriteFails(
            QStringLiteral("Could not save: your snippets were not loaded (%1), and saving now would replace them")
                .arg(reason),
            std::nullopt);
        EXPECT_TRUE(log.lines().contains(QStringLiteral(
            "[SnippetStore] Failed to save user snippets: your snippets were not loaded (%1), and saving now would "
            "replace them")
                                             .arg(reason)));
    }
    EXPECT_EQ(test::DataFixture::read(userPath()), stored);
    EXPECT_EQ(QDir(fixture.data()).entryList(QDir::Files | QDir::Hidden), QStringList { kUserFile })
        << "the unreadable file was moved or copied";
}

TEST_F(SnippetStoreSavingTest, AUserFileThatIsAFolderIsReportedAndKept)
{
    ASSERT_TRUE(QDir().mkpath(userPath()));
    makeStore();
    EXPECT_TRUE(store->storageProblem().startsWith(
        QStringLiteral("Your snippets were not loaded: %1 cannot be read (").arg(native(userPath()))))
        << store->storageProblem().toStdString();
    const Result<> added = store->addSnippet(userSnippet(QStringLiteral("x")));
    ASSERT_FALSE(added);
    EXPECT_TRUE(added.error().startsWith(u"Could not save: your snippets were not loaded ("))
        << added.error().toStdString();
    EXPECT_TRUE(QFileInfo(userPath()).isDir());
    EXPECT_EQ(QDir(fixture.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { kUserFile });
}

TEST_F(SnippetStoreSavingTest, AUserFileThatIsALinkIsReadAndWrittenThroughAndStaysALink)
{
    const QString target = fixture.path(QStringLiteral("synced/mine.json"));
    const QList<Snippet> mine { userSnippet(QStringLiteral("a")) };
    test::writeFile(target, formats::encodeSnippets(mine, formats::Layout::Compact));
    QDir().mkpath(fixture.data());
    ASSERT_TRUE(QFile::link(QStringLiteral("../../synced/mine.json"), userPath()));
    makeStore();
    EXPECT_EQ(store->userSnippets(), mine);
    const Snippet added = userSnippet(QStringLiteral("b"));
    ASSERT_TRUE(store->addSnippet(added));
    EXPECT_TRUE(QFileInfo(userPath()).isSymLink()) << "the link was replaced";
    EXPECT_EQ(formats::decodeSnippets(test::DataFixture::read(target)).value(), mine + QList<Snippet> { added });
    EXPECT_EQ(QDir(fixture.path(QStringLiteral("synced"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { "mine.json" });
}

TEST_F(SnippetStoreSavingTest, ALinkToAFileNotMadeYetIsMadeByTheFirstSave)
{
    QDir().mkpath(fixture.data());
    QDir().mkpath(fixture.path(QStringLiteral("synced")));
    const QString target = fixture.path(QStringLiteral("synced/mine.json"));
    ASSERT_TRUE(QFile::link(target, userPath()));
    makeStore();
    EXPECT_EQ(store->storageProblem(), u"");
    const Snippet added = userSnippet(QStringLiteral("b"));
    ASSERT_TRUE(store->addSnippet(added));
    EXPECT_TRUE(QFileInfo(userPath()).isSymLink());
    EXPECT_EQ(formats::decodeSnippets(test::DataFixture::read(target)).value(), QList<Snippet> { added });
}

TEST_F(SnippetStoreSavingTest, ALinkInALoopIsReportedAndNeverReplaced)
{
    QDir().mkpath(fixture.data());
    const QString other = fixture.dataFile(QStringLiteral("other.json"));
    ASSERT_TRUE(QFile::link(other, userPath()));
    ASSERT_TRUE(QFile::link(userPath(), other));
    makeStore();
    const QString reason = QStringLiteral("%1 cannot be read (cannot follow the link %1: too many levels of symbolic "
                                          "links)")
                               .arg(native(userPath()));
    EXPECT_EQ(store->storageProblem(),
        QStringLiteral("Your snippets were not loaded: %1. Nothing will be saved over them until they can be read.")
            .arg(reason));
    expectEveryWriteFails(
        QStringLiteral("Could not save: your snippets were not loaded (%1), and saving now would replace them")
            .arg(reason),
        QByteArray());
    EXPECT_TRUE(QFileInfo(userPath()).isSymLink());
    EXPECT_TRUE(QFileInfo(other).isSymLink());
}

TEST_F(SnippetStoreSavingTest, AnExportThroughALoopFailsAndLeavesTheLinks)
{
    makeStore();
    const QString a = fixture.path(QStringLiteral("a.json"));
    const QString b = fixture.path(QStringLiteral("b.json"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    const Result<> exported = store->exportSnippets(a);
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error(),
        QStringLiteral("Export failed: cannot follow the link %1: too many levels of symbolic links").arg(native(a)));
    EXPECT_TRUE(QFileInfo(a).isSymLink());
}

TEST_F(SnippetStoreSavingTest, AFileThatCannotBeDecodedAndCannotBeCopiedIsNeverSavedOver)
{
    const QByteArray broken = "[{\"id\":";
    fixture.writeData(kUserFile, broken);
    {
        test::OrdinaryUser user(fixture.root());
        if (user.unavailable())
            GTEST_SKIP() << user.unavailable()->toStdString();
        user.setMode(fixture.data(), 0555);
        makeStore();
        EXPECT_TRUE(store->storageProblem().contains(u"and no copy of it could be kept (cannot write in the folder "))
            << store->storageProblem().toStdString();
        const Result<> added = store->addSnippet(userSnippet(QStringLiteral("x")));
        ASSERT_FALSE(added);
        EXPECT_TRUE(added.error().startsWith(u"Could not save: your snippets were not loaded ("))
            << added.error().toStdString();

        // Once a copy can be kept, saving goes on.
        user.setMode(fixture.data(), 0755);
        ASSERT_TRUE(store->addSnippet(userSnippet(QStringLiteral("x"))));
    }
    EXPECT_EQ(test::DataFixture::read(fixture.dataFile(kUserFile + ".unreadable-20240315-130000")), broken);
    EXPECT_EQ(store->userSnippets().size(), 1);
}

} // namespace
} // namespace quorvel
