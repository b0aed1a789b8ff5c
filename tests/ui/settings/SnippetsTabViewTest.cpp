#include "SettingsViewTest.h"
#include "data/SnippetFormats.h"
#include "ui/Theme.h"
#include "ui/settings/SnippetsSettingsTab.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The Snippets tab of the settings window offscreen: its list, its messages and import.

TEST_F(SettingsViewTest, SnippetsTabEmptyStateAndList)
{
    open(SettingsView::Snippets);
    screenshot("snippets-empty");
    EXPECT_TRUE(shows("No custom snippets yet"));
    EXPECT_TRUE(shows("Built-in emojis: 5"));
    EXPECT_FALSE(named("exportButton")->property("enabled").toBool());

    store->addSnippet(Snippet { QStringLiteral("A"), QStringLiteral("Shrug"), QStringLiteral("shrug"),
        QStringLiteral("¯\\_(ツ)_/¯"), {}, QStringLiteral("Custom"), false });
    store->addSnippet(Snippet { QStringLiteral("B"), QStringLiteral("Bold <b>not</b>"), QStringLiteral("b"),
        QStringLiteral("<i>x</i>"), {}, QStringLiteral("Custom"), false });
    EXPECT_FALSE(shows("No custom snippets yet"));
    EXPECT_TRUE(named("exportButton")->property("enabled").toBool());
    EXPECT_TRUE(shows("¯\\_(ツ)_/¯"));
    EXPECT_TRUE(shows(":shrug:"));
    EXPECT_TRUE(shows("Shrug"));
    // User text is shown as it is, never as markup.
    EXPECT_EQ(named("snippetReplacement")->property("textFormat").toInt(), Qt::PlainText);
    screenshot("snippets-list");

    settings().setCurrentIndex(SettingsView::General);
    click(named("triggerChoice;"));
    settings().setCurrentIndex(SettingsView::Snippets);
    EXPECT_TRUE(shows(";shrug;"));

    // Deleting asks first; Cancel keeps the snippet.
    click(allNamed("deleteButton").first());
    EXPECT_TRUE(shows(settings().snippets()->deletionQuestion()));
    screenshot("snippets-delete-question");
    click(named("cancelDeletionButton"));
    EXPECT_EQ(store->userSnippets().size(), 2);
    for (int i = 0; i < 2; ++i) {
        click(allNamed("deleteButton").first());
        click(named("confirmDeletionButton"));
    }
    EXPECT_TRUE(store->userSnippets().isEmpty());
    EXPECT_TRUE(shows("No custom snippets yet"));
}

TEST_F(SettingsViewTest, TheImportMessageShowsAndGoesAfterThreeSeconds)
{
    open(SettingsView::Snippets);
    files.writeFile(QStringLiteral("one.json"),
        formats::encodeSnippets({ test::userSnippet(QStringLiteral("fresh")) }, formats::Layout::Pretty));
    m_dialogs->nextAnswer = files.path(QStringLiteral("one.json"));
    click(named("importButton"));
    ASSERT_EQ(m_dialogs->openRequests.size(), 1);
    QQuickItem* message = named("importMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(message), u"Imported 1 snippet");
    EXPECT_EQ(named("dismissMessageButton"), nullptr);
    desktop.advance(SnippetsSettingsTab::ImportMessageLifetime);
    settle();
    EXPECT_EQ(named("importMessage"), nullptr);
}

TEST_F(SettingsViewTest, AFailedImportStaysUntilDismissed)
{
    open(SettingsView::Snippets);
    m_dialogs->nextAnswer = files.path(QStringLiteral("missing.json"));
    click(named("importButton"));
    QQuickItem* message = named("importMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(textOf(message).startsWith(u"Import failed: "));
    EXPECT_EQ(message->property("color").value<QColor>(), Theme().red());
    screenshot("snippets-import-message");
    desktop.advance(SnippetsSettingsTab::ImportMessageLifetime * 3);
    settle();
    ASSERT_NE(named("importMessage"), nullptr);
    click(named("dismissMessageButton"));
    EXPECT_EQ(named("importMessage"), nullptr);
    EXPECT_EQ(named("dismissMessageButton"), nullptr);
}

TEST_F(SettingsViewTest, TheSnippetsTabSaysWhatStandsInTheWayOfTheSnippets)
{
    files.writeData(QStringLiteral("user-snippets.json"), "[{\"broken\"");
    store = std::make_unique<SnippetStore>(desktop.clock(), files.data(), files.resources());
    store->waitForUserSnippets();
    open(SettingsView::Snippets);
    QQuickItem* problem = named("storageProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(textOf(problem), store->storageProblem());
    EXPECT_TRUE(textOf(problem).contains(u"A copy of it was kept as ")) << textOf(problem).toStdString();
    screenshot("snippets-storage-problem");
}

TEST_F(SettingsViewTest, TheSnippetsMoveToAChosenFolderAndBack)
{
    ASSERT_TRUE(store->addSnippet(test::userSnippet(QStringLiteral("one"))));
    open(SettingsView::Snippets);
    EXPECT_EQ(textOf(named("snippetsFolder")), QStringLiteral("Kept in ") + files.data());
    EXPECT_EQ(named("useDefaultFolderButton"), nullptr);
    const QString synced = files.path(QStringLiteral("Sync"));
    m_dialogs->nextAnswer = synced;
    click(named("moveFolderButton"));
    EXPECT_EQ(textOf(named("snippetsFolder")), QStringLiteral("Kept in ") + synced);
    ASSERT_NE(named("folderMessage"), nullptr);
    EXPECT_TRUE(textOf(named("folderMessage")).contains(u"1 snippet copied there"));
    screenshot("snippets-moved");
    click(named("useDefaultFolderButton"));
    EXPECT_EQ(textOf(named("snippetsFolder")), QStringLiteral("Kept in ") + files.data());
    EXPECT_EQ(named("useDefaultFolderButton"), nullptr);
    click(named("dismissFolderMessageButton"));
    EXPECT_EQ(named("folderMessage"), nullptr);
}

// A long list makes rows only for what can be seen, and keeps them as the store changes.
TEST_F(SettingsViewTest, TheSnippetListMakesRowsOnlyForWhatItShows)
{
    QList<Snippet> many;
    for (int i = 0; i < 2000; ++i)
        many.append(test::userSnippet(QStringLiteral("s%1").arg(i)));
    files.writeData(QStringLiteral("user-snippets.json"), formats::encodeSnippets(many, formats::Layout::Compact));
    store = std::make_unique<SnippetStore>(desktop.clock(), files.data(), files.resources());
    store->waitForUserSnippets();
    open(SettingsView::Snippets);
    settle();
    const qsizetype rows = allNamed("snippetTrigger").size();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 100);
    QQuickItem* firstRow = allNamed("snippetTrigger").first();
    ASSERT_TRUE(store->addSnippet(test::userSnippet(QStringLiteral("last"))));
    settle();
    EXPECT_EQ(allNamed("snippetTrigger").first(), firstRow) << "an addition at the end leaves the rows shown";
}

} // namespace
} // namespace quorvel
