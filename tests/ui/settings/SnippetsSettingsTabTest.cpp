#include "ui/settings/SnippetsSettingsTab.h"

#include "SettingsFixture.h"
#include "data/SnippetFormats.h"
#include "data/StorageConditions.h"
#include "preferences/Preferences.h"
#include "support/Wait.h"
#include "ui/settings/SnippetEditorModel.h"
#include "ui/settings/SnippetListModel.h"
#include "ui/settings/TriggerCharacterSetting.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

class SnippetsSettingsTabTest : public testing::Test, protected test::SettingsFixture {
protected:
    SnippetsSettingsTab& tab()
    {
        if (!m_tab)
            m_tab = std::make_unique<SnippetsSettingsTab>(
                desktop.pasteboard(), desktop.clock(), desktop.scheduler(), *store, trigger, fileDialogs);
        return *m_tab;
    }
    SnippetEditorModel& editor()
    {
        EXPECT_NE(tab().editor(), nullptr);
        return *tab().editor();
    }
    // A snippet added through the editor, as the user would.
    void addThroughEditor(
        const QString& name, const QString& triggerText, const QString& replacement, const QString& keywords = {})
    {
        tab().addSnippet();
        editor().setName(name);
        editor().setTrigger(triggerText);
        editor().setReplacement(replacement);
        editor().setKeywords(keywords);
        editor().save();
    }
    QString importFile(const QList<Snippet>& snippets)
    {
        files.writeFile(QStringLiteral("import.json"), formats::encodeSnippets(snippets, formats::Layout::Pretty));
        return files.path(QStringLiteral("import.json"));
    }

    // What the list shows in a row for a role.
    QVariant shown(int row, SnippetListModel::Role role)
    {
        return tab().snippetList().data(tab().snippetList().index(row), role);
    }

    TriggerCharacterSetting trigger { desktop.userDefaults() };

private:
    std::unique_ptr<SnippetsSettingsTab> m_tab;
};

TEST_F(SnippetsSettingsTabTest, EmptyStateCountsEveryBuiltInEntry)
{
    EXPECT_FALSE(tab().hasUserSnippets());
    EXPECT_EQ(tab().snippetList().rowCount(), 0);
    EXPECT_EQ(tab().builtInCountText(), u"Built-in emojis: 5");
    EXPECT_EQ(tab().sheetIdentity(), u"");
    EXPECT_EQ(tab().importMessage(), u"");
}

TEST_F(SnippetsSettingsTabTest, AddingThroughTheEditorStoresACustomSnippetWithAFreshId)
{
    addThroughEditor(QStringLiteral("Shrug"), QStringLiteral("my shrug!"), QStringLiteral("¯\\_(ツ)_/¯"),
        QStringLiteral(" a, ,b ,, c "));
    ASSERT_EQ(store->userSnippets().size(), 1);
    const Snippet& added = store->userSnippets().first();
    EXPECT_EQ(added.name, u"Shrug");
    EXPECT_EQ(added.trigger, u"myshrug");
    EXPECT_EQ(added.keywords, (QStringList { "a", "b", "c" }));
    EXPECT_EQ(added.category, u"Custom");
    EXPECT_FALSE(added.isBuiltIn);
    EXPECT_EQ(added.id.size(), 36);
    EXPECT_EQ(added.id, added.id.toUpper());
    EXPECT_EQ(tab().sheetIdentity(), u""); // the sheet closed
    EXPECT_TRUE(tab().hasUserSnippets());

    EXPECT_EQ(shown(0, SnippetListModel::TriggerRole), ":myshrug:");
    EXPECT_EQ(shown(0, SnippetListModel::ReplacementRole), "¯\\_(ツ)_/¯");
    EXPECT_EQ(shown(0, SnippetListModel::NameRole), "Shrug");
    EXPECT_EQ(shown(0, SnippetListModel::SnippetIdRole), added.id);
}

TEST_F(SnippetsSettingsTabTest, EditingKeepsTheIdAndKeywordsAndMakesTheCategoryCustom)
{
    Snippet stored { QStringLiteral("FIXED-ID"), QStringLiteral("Wave"), QStringLiteral("wv"), QStringLiteral("👋"),
        { "x", "y" }, QStringLiteral("Imported"), false };
    store->addSnippet(stored);
    tab().editSnippet(stored.id);
    EXPECT_EQ(tab().sheetIdentity(), u"FIXED-ID");
    EXPECT_EQ(editor().title(), u"Edit Snippet");
    EXPECT_EQ(editor().confirmTitle(), u"Save");
    EXPECT_EQ(editor().keywords(), u"x, y");
    EXPECT_EQ(editor().name(), u"Wave");
    editor().save();

    ASSERT_EQ(store->userSnippets().size(), 1);
    Snippet expected = stored;
    expected.category = QStringLiteral("Custom");
    EXPECT_EQ(store->userSnippets().first(), expected);
}

TEST_F(SnippetsSettingsTabTest, TheSheetIsNewOrTheEditedSnippetAndCancelChangesNothing)
{
    tab().addSnippet();
    EXPECT_EQ(tab().sheetIdentity(), u"new");
    EXPECT_EQ(editor().title(), u"New Snippet");
    EXPECT_EQ(editor().confirmTitle(), u"Add");
    editor().setName(QStringLiteral("Draft"));
    editor().cancel();
    EXPECT_EQ(tab().sheetIdentity(), u"");
    EXPECT_EQ(tab().editor(), nullptr);
    EXPECT_TRUE(store->userSnippets().isEmpty());

    // Opening again starts from empty fields.
    tab().addSnippet();
    EXPECT_EQ(editor().name(), u"");
    tab().closeSheet();
    EXPECT_TRUE(store->userSnippets().isEmpty());

    tab().editSnippet(QStringLiteral("no such id"));
    EXPECT_EQ(tab().sheetIdentity(), u"");
}

TEST_F(SnippetsSettingsTabTest, SaveWaitsUntilNameTriggerAndReplacementAreFilled)
{
    tab().addSnippet();
    SnippetEditorModel& form = editor();
    const auto fill = [&](const char* name, const char* trig, const char* replacement) {
        form.setName(QString::fromUtf8(name));
        form.setTrigger(QString::fromUtf8(trig));
        form.setReplacement(QString::fromUtf8(replacement));
    };
    const struct {
        const char* name;
        const char* trigger;
        const char* replacement;
        bool valid;
    } cases[] = {
        { "", "", "", false }, { "n", "", "", false }, { "n", "t", "", false }, { "", "t", "r", false },
        { "n", "!!", "r", false }, // nothing left of the trigger
        { "n", "t", "r", true }, { " ", "t", " ", true }, // untrimmed
    };
    for (const auto& c : cases) {
        fill(c.name, c.trigger, c.replacement);
        EXPECT_EQ(form.isValid(), c.valid) << c.name << "|" << c.trigger << "|" << c.replacement;
    }
    fill("", "t", "r");
    form.save();
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_EQ(tab().sheetIdentity(), u"new"); // still open
}

TEST_F(SnippetsSettingsTabTest, PreviewFillsInVariablesAndFollowsTheTriggerCharacter)
{
    desktop.pasteboard().writeString(QStringLiteral("copied"), false);
    tab().addSnippet();
    editor().setTrigger(QStringLiteral("sig"));
    editor().setReplacement(QStringLiteral("Hi {{clipboard}}"));
    EXPECT_EQ(editor().previewTrigger(), u":sig:");
    EXPECT_EQ(editor().previewText(), u"Hi copied");

    int notices = 0;
    QObject::connect(&editor(), &SnippetEditorModel::previewChanged, [&] { ++notices; });
    trigger.store(QStringLiteral(";"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(editor().previewTrigger(), u";sig;");
}

TEST_F(SnippetsSettingsTabTest, RowsFollowTheTriggerCharacter)
{
    store->addSnippet(test::userSnippet(QStringLiteral("shrug")));
    int notices = 0;
    QObject::connect(&tab().snippetList(), &SnippetListModel::dataChanged,
        [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            ++notices;
            EXPECT_EQ(roles, QList<int> { SnippetListModel::TriggerRole });
        });
    trigger.store(QStringLiteral("/"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(shown(0, SnippetListModel::TriggerRole), "/shrug/");
}

TEST_F(SnippetsSettingsTabTest, DeletingTheLastSnippetBringsTheEmptyStateBack)
{
    const Snippet snippet = test::userSnippet(QStringLiteral("one"));
    store->addSnippet(snippet);
    store->addSnippet(snippet); // the same id twice: both go
    EXPECT_TRUE(tab().hasUserSnippets());
    tab().deleteSnippet(snippet.id);
    EXPECT_FALSE(tab().hasUserSnippets());
}

TEST_F(SnippetsSettingsTabTest, TheTrashButtonAsksAndOnlyConfirmingDeletes)
{
    const Snippet snippet = test::userSnippet(QStringLiteral("shrug"));
    store->addSnippet(snippet);
    int questions = 0;
    QObject::connect(&tab(), &SnippetsSettingsTab::deletionChanged, [&] { ++questions; });

    tab().requestDeletion(snippet.id);
    EXPECT_EQ(tab().deletionQuestion(),
        QStringLiteral("Delete the snippet “%1” (:shrug:)? This cannot be undone.").arg(snippet.name));
    tab().cancelDeletion();
    EXPECT_TRUE(tab().deletionQuestion().isEmpty());
    EXPECT_TRUE(tab().hasUserSnippets());

    tab().requestDeletion(QStringLiteral("no-such-id"));
    EXPECT_TRUE(tab().deletionQuestion().isEmpty());
    tab().confirmDeletion(); // nothing was asked
    EXPECT_TRUE(tab().hasUserSnippets());

    tab().requestDeletion(snippet.id);
    tab().confirmDeletion();
    EXPECT_FALSE(tab().hasUserSnippets());
    EXPECT_TRUE(tab().deletionQuestion().isEmpty());
    EXPECT_EQ(questions, 4);
}

TEST_F(SnippetsSettingsTabTest, ImportMessageWording)
{
    using Outcome = Result<snippetImport::Summary>;
    const struct {
        Outcome result;
        const char* message;
    } cases[] = {
        { Outcome({ 0, 0, {} }), "Imported 0 snippets" },
        { Outcome({ 1, 0, {} }), "Imported 1 snippet" },
        { Outcome({ 2, 0, {} }), "Imported 2 snippets" },
        { Outcome({ 21, 0, {} }), "Imported 21 snippets" },
        { Outcome({ 3, 2, "record 4 has an empty trigger" }),
            "Imported 3 snippets; skipped 2: record 4 has an empty trigger" },
        { Outcome::failure(QStringLiteral("Import failed: the file is not valid JSON.")),
            "Import failed: the file is not valid JSON." },
        { Outcome::failure(QStringLiteral("Could not save: no space left on device")),
            "Could not save: no space left on device" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnippetsSettingsTab::importMessageFor(c.result), QString::fromUtf8(c.message));
}

TEST_F(SnippetsSettingsTabTest, ImportAsksForOneJsonFileAndShowsTheResultForThreeSeconds)
{
    fileDialogs.nextAnswer = importFile({ test::userSnippet(QStringLiteral("fresh")) });
    tab().importSnippets();
    ASSERT_EQ(fileDialogs.openRequests.size(), 1);
    EXPECT_EQ(fileDialogs.openRequests[0].title, u"Import Snippets");
    EXPECT_EQ(fileDialogs.openRequests[0].extension, u"json");
    EXPECT_EQ(tab().importMessage(), u"Imported 1 snippet");
    EXPECT_EQ(store->userSnippets().size(), 1);

    desktop.advance(2999ms);
    EXPECT_EQ(tab().importMessage(), u"Imported 1 snippet");
    desktop.advance(1ms);
    EXPECT_EQ(tab().importMessage(), u"");
}

TEST_F(SnippetsSettingsTabTest, ASecondImportReplacesTheTextAndTheFirstTimerStillClearsIt)
{
    fileDialogs.nextAnswer = importFile({ test::userSnippet(QStringLiteral("fresh")) });
    tab().importSnippets();
    desktop.advance(2000ms);
    tab().importSnippets(); // the same trigger again: nothing new
    EXPECT_EQ(tab().importMessage(), u"Imported 0 snippets");
    desktop.advance(1000ms);
    EXPECT_EQ(tab().importMessage(), u"");
    desktop.advance(5000ms);
    EXPECT_EQ(tab().importMessage(), u"");
}

TEST_F(SnippetsSettingsTabTest, AFailedImportShowsItsReasonUntilDismissedAndACancelledOneNothing)
{
    fileDialogs.nextAnswer = std::nullopt;
    tab().importSnippets();
    EXPECT_EQ(tab().importMessage(), u"");
    EXPECT_EQ(desktop.scheduler().pendingCount(), 0);

    files.writeFile(QStringLiteral("broken.json"), "{ not json");
    fileDialogs.nextAnswer = files.path(QStringLiteral("broken.json"));
    tab().importSnippets();
    EXPECT_TRUE(tab().importMessage().startsWith(u"Import failed: ")) << tab().importMessage().toStdString();
    EXPECT_GT(tab().importMessage().size(), QStringLiteral("Import failed: ").size());
    EXPECT_TRUE(tab().importMessageIsProblem());
    desktop.advance(10000ms);
    EXPECT_TRUE(tab().importMessage().startsWith(u"Import failed: ")) << "a failure went by itself";
    tab().dismissMessages();
    EXPECT_EQ(tab().importMessage(), u"");
    EXPECT_FALSE(tab().importMessageIsProblem());
}

TEST_F(SnippetsSettingsTabTest, AnImportWithSkippedRecordsSaysSoUntilTheNextCleanOne)
{
    Snippet spaced = test::userSnippet(QStringLiteral("x"));
    spaced.trigger = QStringLiteral("two words");
    fileDialogs.nextAnswer = importFile({ test::userSnippet(QStringLiteral("good")), spaced });
    tab().importSnippets();
    EXPECT_EQ(tab().importMessage(), u"Imported 1 snippet; skipped 1: record 2 has whitespace in its trigger");
    EXPECT_TRUE(tab().importMessageIsProblem());
    desktop.advance(5000ms);
    EXPECT_TRUE(tab().importMessageIsProblem());
    EXPECT_EQ(store->userSnippets().size(), 1);

    fileDialogs.nextAnswer = importFile({ test::userSnippet(QStringLiteral("fresh")) });
    tab().importSnippets();
    EXPECT_EQ(tab().importMessage(), u"Imported 1 snippet");
    EXPECT_FALSE(tab().importMessageIsProblem());
    desktop.advance(SnippetsSettingsTab::ImportMessageLifetime);
    EXPECT_EQ(tab().importMessage(), u"");
}

TEST_F(SnippetsSettingsTabTest, AnImportThatCannotBeSavedSaysWhyAndAddsNothing)
{
    files.writeFile(QStringLiteral("data"), "a file where the data folder belongs");
    fileDialogs.nextAnswer = importFile({ test::userSnippet(QStringLiteral("fresh")) });
    tab().importSnippets();
    EXPECT_TRUE(tab().importMessage().startsWith(u"Could not save: the folder "))
        << tab().importMessage().toStdString();
    EXPECT_TRUE(tab().importMessageIsProblem());
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_FALSE(tab().hasUserSnippets());
}

TEST_F(SnippetsSettingsTabTest, ExportSuggestsTheFileNameAndLogsOnlyFailures)
{
    store->addSnippet(test::userSnippet(QStringLiteral("kept")));
    fileDialogs.nextAnswer = files.path(QStringLiteral("out.json"));
    tab().exportSnippets();
    ASSERT_EQ(fileDialogs.saveRequests.size(), 1);
    EXPECT_EQ(fileDialogs.saveRequests[0].title, u"Export Snippets");
    EXPECT_EQ(fileDialogs.saveRequests[0].suggestedName, u"quorvel-snippets.json");
    EXPECT_TRUE(test::DataFixture::read(files.path(QStringLiteral("out.json"))).contains("kept"));
    EXPECT_TRUE(log.lines().isEmpty());

    EXPECT_EQ(tab().errorMessage(), u"");

    fileDialogs.nextAnswer = files.path(QStringLiteral("no/such/folder/out.json"));
    tab().exportSnippets();
    const QString failure = QStringLiteral("Export failed: the folder %1 does not exist")
                                .arg(QDir::toNativeSeparators(files.path(QStringLiteral("no/such/folder"))));
    EXPECT_EQ(log.lines(), QStringList { "[Settings] " + failure });
    EXPECT_EQ(tab().errorMessage(), failure);

    fileDialogs.nextAnswer = std::nullopt;
    tab().exportSnippets();
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(tab().errorMessage(), failure); // a cancelled export leaves it
    EXPECT_EQ(tab().importMessage(), u""); // export never shows the import message

    fileDialogs.nextAnswer = files.path(QStringLiteral("out.json"));
    tab().exportSnippets();
    EXPECT_EQ(tab().errorMessage(), u"");
}

TEST_F(SnippetsSettingsTabTest, AFailedSaveKeepsTheSheetOpenWithTheEditAndItCanBeTriedAgain)
{
    files.writeFile(QStringLiteral("data"), "a file where the data folder belongs");
    tab().addSnippet();
    editor().setName(QStringLiteral("Shrug"));
    editor().setTrigger(QStringLiteral("shrug"));
    editor().setReplacement(QStringLiteral("¯\\_(ツ)_/¯"));
    int errorNotices = 0;
    QObject::connect(&editor(), &SnippetEditorModel::errorMessageChanged, [&] { ++errorNotices; });
    editor().save();

    EXPECT_EQ(tab().sheetIdentity(), u"new") << "the sheet closed on a failed save";
    EXPECT_EQ(editor().errorMessage(),
        QStringLiteral("Could not save: the folder %1 cannot be created: %2 is a file, not a folder")
            .arg(QDir::toNativeSeparators(files.data()), QDir::toNativeSeparators(files.path(QStringLiteral("data")))));
    EXPECT_EQ(errorNotices, 1);
    EXPECT_EQ(editor().name(), u"Shrug");
    EXPECT_EQ(editor().trigger(), u"shrug");
    EXPECT_EQ(editor().replacement(), u"¯\\_(ツ)_/¯");
    EXPECT_TRUE(store->userSnippets().isEmpty());

    QFile::remove(files.path(QStringLiteral("data")));
    editor().save();
    EXPECT_EQ(tab().sheetIdentity(), u"");
    ASSERT_EQ(store->userSnippets().size(), 1);
    EXPECT_EQ(store->userSnippets()[0].name, u"Shrug");
    EXPECT_EQ(
        formats::decodeSnippets(files.readData(QStringLiteral("user-snippets.json"))).value(), store->userSnippets());
}

// The editor holds a snippet to the limits an import does (the trigger field already drops
// what a trigger cannot hold), and says which one it breaks.
TEST_F(SnippetsSettingsTabTest, ASnippetBeyondTheLimitsIsNotSaved)
{
    const struct {
        QString trigger;
        QString replacement;
        QString message;
    } cases[] = {
        { QString(65, QLatin1Char('t')), QStringLiteral("x"),
            QStringLiteral("This snippet has a trigger longer than 64 characters.") },
        { QStringLiteral("big"), QString(1024 * 1024 + 1, QLatin1Char('x')),
            QStringLiteral("This snippet has a replacement larger than 1 MB.") },
    };
    for (const auto& c : cases) {
        addThroughEditor(QStringLiteral("Name"), c.trigger, c.replacement);
        EXPECT_EQ(tab().sheetIdentity(), u"new") << c.message.toStdString();
        EXPECT_EQ(editor().errorMessage(), c.message);
        EXPECT_TRUE(store->userSnippets().isEmpty());
        tab().closeSheet();
    }
}

TEST_F(SnippetsSettingsTabTest, AFailedEditKeepsTheStoredSnippetAndTheSheet)
{
    const Snippet stored { QStringLiteral("ID"), QStringLiteral("Wave"), QStringLiteral("wv"), QStringLiteral("👋"), {},
        QStringLiteral("Custom"), false };
    ASSERT_TRUE(store->addSnippet(stored));
    test::FullDisk disk(files.data());
    if (disk.unavailable())
        GTEST_SKIP() << disk.unavailable()->toStdString();
    // The file as it was, on the full disk mounted over the folder.
    test::writeFile(files.dataFile(QStringLiteral("user-snippets.json")),
        formats::encodeSnippets({ stored }, formats::Layout::Compact));
    disk.fill();
    tab().editSnippet(stored.id);
    editor().setName(QStringLiteral("Wave hello"));
    editor().save();
    EXPECT_EQ(tab().sheetIdentity(), u"ID");
    EXPECT_EQ(editor().errorMessage(), u"Could not save: no space left on device");
    EXPECT_EQ(editor().name(), u"Wave hello");
    EXPECT_EQ(store->userSnippets(), QList<Snippet> { stored });
}

TEST_F(SnippetsSettingsTabTest, AFailedDeleteKeepsTheRowAndSaysWhyUntilDismissed)
{
    const Snippet snippet = test::userSnippet(QStringLiteral("one"));
    ASSERT_TRUE(store->addSnippet(snippet));
    // A file where the data folder belongs: the delete cannot be written.
    ASSERT_TRUE(QDir(files.data()).removeRecursively());
    files.writeFile(QStringLiteral("data/Quorvel"), "a file where the data folder belongs");
    tab().deleteSnippet(snippet.id);
    EXPECT_TRUE(tab().hasUserSnippets());
    EXPECT_EQ(tab().snippetList().rowCount(), 1);
    EXPECT_TRUE(tab().errorMessage().startsWith(u"Could not save: ")) << tab().errorMessage().toStdString();
    tab().dismissMessages();
    EXPECT_EQ(tab().errorMessage(), u"");
}

TEST_F(SnippetsSettingsTabTest, ASnippetDeletedOutsideWhileEditedIsKeptWhenSaved)
{
    const Snippet edited = test::userSnippet(QStringLiteral("one"));
    const Snippet other = test::userSnippet(QStringLiteral("two"));
    ASSERT_TRUE(store->addSnippet(edited));
    ASSERT_TRUE(store->addSnippet(other));
    tab().editSnippet(edited.id);
    editor().setReplacement(QStringLiteral("my text"));
    files.writeData(QStringLiteral("user-snippets.json"), formats::encodeSnippets({ other }, formats::Layout::Compact));
    ASSERT_TRUE(test::waitUntil([&] { return tab().snippetList().rowCount() == 1; }));
    EXPECT_EQ(editor().replacement(), u"my text");
    EXPECT_TRUE(editor().outsideChange().contains(u"deleted outside Quorvel"))
        << editor().outsideChange().toStdString();

    editor().save();
    EXPECT_EQ(tab().sheetIdentity(), u"");
    ASSERT_EQ(store->userSnippets().size(), 2);
    EXPECT_EQ(store->userSnippets()[1].id, edited.id);
    EXPECT_EQ(store->userSnippets()[1].replacement, u"my text");
}

TEST_F(SnippetsSettingsTabTest, WhatStandsInTheWayOfTheSnippetsShowsFromTheStart)
{
    files.writeData(QStringLiteral("user-snippets.json"), "[{\"broken\"");
    store = std::make_unique<SnippetStore>(desktop.clock(), files.data(), files.resources());
    store->waitForUserSnippets();
    EXPECT_TRUE(tab().storageProblem().startsWith(u"Your snippets were not loaded: "))
        << tab().storageProblem().toStdString();
    EXPECT_TRUE(tab().storageProblem().contains(QStringLiteral("A copy of it was kept as ")
        + QDir::toNativeSeparators(files.dataFile(QStringLiteral("user-snippets.json.unreadable-")))))
        << tab().storageProblem().toStdString();
    EXPECT_EQ(tab().storageProblem(), store->storageProblem());

    int notices = 0;
    QObject::connect(&tab(), &SnippetsSettingsTab::storageProblemChanged, [&] { ++notices; });
    files.writeData(QStringLiteral("user-snippets.json"), "[]");
    store->loadUserSnippets();
    store->waitForUserSnippets();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(tab().storageProblem(), u"");
}

} // namespace
} // namespace quorvel
