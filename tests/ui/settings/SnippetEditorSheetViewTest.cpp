#include "SettingsViewTest.h"
#include "data/SnippetFormats.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The snippet editor sheet of the settings window offscreen: adding, editing, saving, cancelling.

TEST_F(SettingsViewTest, TheEditorSheetAddsASnippetTypedByTheUser)
{
    open(SettingsView::Snippets);
    click(named("addButton"));
    ASSERT_NE(named("snippetEditor"), nullptr);
    EXPECT_TRUE(shows("New Snippet"));
    EXPECT_FALSE(named("confirmButton")->property("enabled").toBool());
    EXPECT_EQ(textOf(named("confirmButton")), u"Add");
    EXPECT_EQ(named("previewBlock"), nullptr); // hidden until valid
    EXPECT_TRUE(shows("e.g., ¯\\_(ツ)_/¯ or multi-line text"));
    EXPECT_TRUE(named("nameField")->hasActiveFocus()) << "the first keys go to the first field";
    QTest::keyClick(&m_window->view(), 'S', Qt::ShiftModifier);
    EXPECT_EQ(textOf(named("nameField")), u"S");

    type(named("nameField"), QStringLiteral("hrug"));
    type(named("triggerField"), QStringLiteral("my shrug!"));
    EXPECT_EQ(textOf(named("triggerField")), u"myshrug");
    EXPECT_FALSE(named("confirmButton")->property("enabled").toBool());
    type(named("replacementField"), QStringLiteral("meh {{clipboard}}"));
    desktop.pasteboard().writeString(QStringLiteral("copied"), false);
    type(named("keywordsField"), QStringLiteral("whatever, idk"));
    EXPECT_TRUE(named("confirmButton")->property("enabled").toBool());
    ASSERT_NE(named("previewBlock"), nullptr);
    EXPECT_EQ(textOf(named("previewTrigger")), u":myshrug:");
    EXPECT_EQ(textOf(named("previewText")), u"meh copied");
    EXPECT_FALSE(shows("e.g., ¯\\_(ツ)_/¯ or multi-line text"));
    screenshot("snippet-editor");

    click(named("confirmButton"));
    EXPECT_EQ(named("snippetEditor"), nullptr);
    ASSERT_EQ(store->userSnippets().size(), 1);
    EXPECT_EQ(store->userSnippets()[0].trigger, u"myshrug");
    EXPECT_EQ(store->userSnippets()[0].keywords, (QStringList { "whatever", "idk" }));
    EXPECT_TRUE(shows(":myshrug:"));
}

TEST_F(SettingsViewTest, ReturnSavesFromAFieldAndEscapeCancels)
{
    open(SettingsView::Snippets);
    click(named("addButton"));
    type(named("replacementField"), QStringLiteral("line one"));
    QTest::keyClick(&m_window->view(), Qt::Key_Return); // a new line in the replacement editor
    type(named("replacementField"), QStringLiteral("two"));
    type(named("nameField"), QStringLiteral("Two lines"));
    type(named("triggerField"), QStringLiteral("two"));
    QTest::keyClick(&m_window->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(named("snippetEditor"), nullptr);
    ASSERT_EQ(store->userSnippets().size(), 1);
    EXPECT_EQ(store->userSnippets()[0].replacement, u"line one\ntwo");

    click(named("addButton"));
    type(named("nameField"), QStringLiteral("Dropped"));
    QTest::keyClick(&m_window->view(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(named("snippetEditor"), nullptr);
    EXPECT_EQ(store->userSnippets().size(), 1);
}

TEST_F(SettingsViewTest, EditingShowsTheStoredFieldsAndCancelKeepsThem)
{
    store->addSnippet(Snippet { QStringLiteral("ID-1"), QStringLiteral("Wave"), QStringLiteral("wv"),
        QStringLiteral("👋"), { "x", "y" }, QStringLiteral("Custom"), false });
    open(SettingsView::Snippets);
    click(named("editButton"));
    EXPECT_TRUE(shows("Edit Snippet"));
    EXPECT_EQ(textOf(named("nameField")), u"Wave");
    EXPECT_EQ(textOf(named("keywordsField")), u"x, y");
    EXPECT_EQ(textOf(named("confirmButton")), u"Save");
    type(named("nameField"), QStringLiteral(" changed"));
    click(named("cancelButton"));
    EXPECT_EQ(named("snippetEditor"), nullptr);
    EXPECT_EQ(store->userSnippets()[0].name, u"Wave");
}

// Another machine's version of the file arrives while a snippet is being edited: the list
// follows it, the form keeps what the user typed and says what happened.
TEST_F(SettingsViewTest, AnEditInProgressSurvivesSnippetsLoadedFromOutside)
{
    const Snippet wave { QStringLiteral("ID-1"), QStringLiteral("Wave"), QStringLiteral("wv"), QStringLiteral("👋"), {},
        QStringLiteral("Custom"), false };
    const Snippet gone { QStringLiteral("ID-2"), QStringLiteral("Gone"), QStringLiteral("gone"), QStringLiteral("bye"),
        {}, QStringLiteral("Custom"), false };
    ASSERT_TRUE(store->addSnippet(wave));
    ASSERT_TRUE(store->addSnippet(gone));
    open(SettingsView::Snippets);
    click(allNamed("editButton").first());
    type(named("nameField"), QStringLiteral(" mine"));
    EXPECT_EQ(named("outsideChange"), nullptr);

    Snippet theirs = wave;
    theirs.replacement = QStringLiteral("🙋");
    const Snippet arrived { QStringLiteral("ID-3"), QStringLiteral("New"), QStringLiteral("arrived"),
        QStringLiteral("hello"), {}, QStringLiteral("Custom"), false };
    files.writeData(
        QStringLiteral("user-snippets.json"), formats::encodeSnippets({ theirs, arrived }, formats::Layout::Compact));
    ASSERT_TRUE(test::waitUntil([&] { return shows(":arrived:"); }));
    EXPECT_FALSE(shows(":gone:"));
    ASSERT_NE(named("snippetEditor"), nullptr) << "the sheet stays open";
    EXPECT_EQ(textOf(named("nameField")), u"Wave mine");
    QQuickItem* notice = named("outsideChange");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(textOf(notice).contains(u"changed outside Quorvel")) << textOf(notice).toStdString();
    EXPECT_TRUE(textOf(notice).contains(u"🙋"));
    screenshot("snippet-editor-changed-outside");

    click(named("confirmButton"));
    EXPECT_EQ(named("snippetEditor"), nullptr);
    ASSERT_EQ(store->userSnippets().size(), 2);
    EXPECT_EQ(store->userSnippets()[0].name, u"Wave mine");
    EXPECT_EQ(store->userSnippets()[1], arrived);
}

TEST_F(SettingsViewTest, AFailedSaveShowsWhyInTheSheetAndKeepsWhatWasTyped)
{
    files.writeFile(QStringLiteral("data"), "a file where the data folder belongs");
    open(SettingsView::Snippets);
    click(named("addButton"));
    type(named("nameField"), QStringLiteral("Shrug"));
    type(named("triggerField"), QStringLiteral("shrug"));
    type(named("replacementField"), QStringLiteral("meh"));
    EXPECT_EQ(named("editorError"), nullptr);
    click(named("confirmButton"));
    ASSERT_NE(named("snippetEditor"), nullptr) << "the sheet closed on a failed save";
    QQuickItem* error = named("editorError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(textOf(error).startsWith(u"Could not save: the folder ")) << textOf(error).toStdString();
    EXPECT_EQ(textOf(named("nameField")), u"Shrug");
    EXPECT_EQ(textOf(named("replacementField")), u"meh");
    screenshot("snippet-editor-save-failed");

    QFile::remove(files.path(QStringLiteral("data")));
    click(named("confirmButton"));
    EXPECT_EQ(named("snippetEditor"), nullptr);
    ASSERT_EQ(store->userSnippets().size(), 1);
    EXPECT_TRUE(shows(":shrug:"));
}

} // namespace
} // namespace quorvel
