#include "ui/settings/SnippetsSettingsTab.h"

#include "SettingsFixture.h"
#include "app/Preferences.h"
#include "data/SnippetFormats.h"
#include "ui/settings/SnippetEditorModel.h"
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
            m_tab = std::make_unique<SnippetsSettingsTab>(platform(), *store, trigger, fileDialogs);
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

    TriggerCharacterSetting trigger { desktop.userDefaults() };

private:
    std::unique_ptr<SnippetsSettingsTab> m_tab;
};

TEST_F(SnippetsSettingsTabTest, EmptyStateCountsEveryBuiltInEntry)
{
    EXPECT_FALSE(tab().hasUserSnippets());
    EXPECT_TRUE(tab().rows().isEmpty());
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

    const QVariantMap row = tab().rows().first().toMap();
    EXPECT_EQ(row["trigger"], ":myshrug:");
    EXPECT_EQ(row["replacement"], "¯\\_(ツ)_/¯");
    EXPECT_EQ(row["name"], "Shrug");
    EXPECT_EQ(row["id"], added.id);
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
    QObject::connect(&tab(), &SnippetsSettingsTab::rowsChanged, [&] { ++notices; });
    trigger.store(QStringLiteral("/"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(tab().rows().first().toMap()["trigger"], "/shrug/");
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

TEST_F(SnippetsSettingsTabTest, ImportMessageWording)
{
    const struct {
        Result<int> result;
        const char* message;
    } cases[] = {
        { Result<int>(0), "Imported 0 snippets" },
        { Result<int>(1), "Imported 1 snippet" },
        { Result<int>(2), "Imported 2 snippets" },
        { Result<int>(21), "Imported 21 snippets" },
        { Result<int>::failure(QStringLiteral("The file is not valid JSON.")),
            "Import failed: The file is not valid JSON." },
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

TEST_F(SnippetsSettingsTabTest, AFailedImportShowsItsReasonAndACancelledOneNothing)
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
    desktop.advance(3000ms);
    EXPECT_EQ(tab().importMessage(), u"");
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

    fileDialogs.nextAnswer = files.path(QStringLiteral("no/such/folder/out.json"));
    tab().exportSnippets();
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith(u"[Settings] Export failed: ")) << log.lines()[0].toStdString();

    fileDialogs.nextAnswer = std::nullopt;
    tab().exportSnippets();
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(tab().importMessage(), u""); // export never shows a message
}

} // namespace
} // namespace quorvel
