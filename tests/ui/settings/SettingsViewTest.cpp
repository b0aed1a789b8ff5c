#include "ui/settings/SettingsView.h"

#include "QmlWarnings.h"
#include "SettingsFixture.h"
#include "data/SnippetFormats.h"
#include "data/UsageTracker.h"
#include "preferences/Preferences.h"
#include "support/Wait.h"
#include "ui/PermissionStatus.h"
#include "ui/QuickItems.h"
#include "ui/Theme.h"
#include "ui/settings/AppListSettingsTab.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/settings/SnippetsSettingsTab.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// The settings window offscreen over the fake desktop: what each tab shows in its main
// states, driven by clicks and typing as a user would.
class SettingsViewTest : public testing::Test, protected test::SettingsFixture {
protected:
    ~SettingsViewTest() override
    {
        EXPECT_TRUE(test::QmlWarnings::lines().isEmpty()) << test::QmlWarnings::lines().join('\n').toStdString();
    }

    SettingsWindow& open(int tab = 0)
    {
        auto dialogs = std::make_unique<test::ScriptedFileDialogs>();
        m_dialogs = dialogs.get();
        m_window = std::make_unique<SettingsWindow>(platform(), store.get(), &updates, std::move(dialogs));
        m_window->settings().setCurrentIndex(tab);
        m_window->makeKeyAndOrderFront();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window->view()));
        return *m_window;
    }
    SettingsView& settings() { return m_window->settings(); }
    // The window's whole scene: the sheet lives in the overlay, outside the root item.
    QQuickItem* scene() { return m_window->view().contentItem(); }
    QQuickItem* named(const QString& name)
    {
        const QList<QQuickItem*> items = test::itemsNamed(scene(), name);
        return items.isEmpty() ? nullptr : items.first();
    }
    QList<QQuickItem*> allNamed(const QString& name) { return test::itemsNamed(scene(), name); }
    bool shows(const QString& text)
    {
        settle();
        return test::visibleTextItem(scene(), text) != nullptr;
    }
    QStringList texts()
    {
        settle();
        return test::visibleTexts(scene());
    }
    // Grabbing lays the scene out and draws it, as the screen would.
    void settle() { m_window->view().grabWindow(); }
    void screenshot(const QString& name) { test::grab(m_window->view(), QStringLiteral("settings-") + name); }
    void click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        settle();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_window->view(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void type(QQuickItem* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(&m_window->view(), c.toLatin1());
        settle();
    }
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // The colour drawn a few pixels inside an item's right edge, halfway down: its background.
    QColor backgroundOf(QQuickItem* item)
    {
        const QImage image = m_window->view().grabWindow();
        const QPointF inside = item->mapToScene(QPointF(item->width() - 5, item->height() / 2));
        const qreal ratio = m_window->view().devicePixelRatio();
        return image.pixelColor((inside * ratio).toPoint());
    }

    test::QmlWarnings warnings;
    test::ScriptedFileDialogs* m_dialogs = nullptr;
    std::unique_ptr<SettingsWindow> m_window;
};

TEST_F(SettingsViewTest, TheWindowOpensOnTheGeneralTabWithAllSixTabsInOrder)
{
    SettingsWindow& window = open();
    EXPECT_EQ(window.view().title(), u"Quorvel Settings");
    EXPECT_EQ(window.view().size(), QSize(640, 480));
    EXPECT_EQ(window.view().minimumSize(), QSize(580, 400));
    EXPECT_TRUE(window.view().flags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.view().flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(settings().currentIndex(), 0);
    QStringList labels;
    for (int i = 0; i < SettingsView::TabCount; ++i)
        labels << test::itemNamed(scene(), QStringLiteral("tab%1").arg(i))->property("label").toString();
    EXPECT_EQ(
        labels, (QStringList { "General", "Snippets", "Stats", "Blocked Apps", "Paste Mode Apps", "Permissions" }));
    for (const char* section : { "Startup", "Trigger Character", "Appearance", "Updates" })
        EXPECT_TRUE(shows(QString::fromUtf8(section))) << section;

    click(named("tab5"));
    EXPECT_EQ(settings().currentIndex(), 5);
    EXPECT_TRUE(shows("Keyboard Hook"));
    EXPECT_FALSE(shows("Startup"));
}

TEST_F(SettingsViewTest, KeysSwitchTabsRoundTheEndsAndEscapeClosesTheWindow)
{
    open();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    const Step steps[] = {
        { Qt::Key_Tab, Qt::ControlModifier, 1 },
        { Qt::Key_PageDown, Qt::ControlModifier, 2 },
        { Qt::Key_PageUp, Qt::ControlModifier, 1 },
        { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0 },
        { Qt::Key_PageUp, Qt::ControlModifier, 5 },
        { Qt::Key_PageDown, Qt::ControlModifier, 0 },
    };
    for (const Step& step : steps) {
        QTest::keyClick(&m_window->view(), Qt::Key(step.key), step.modifiers);
        EXPECT_EQ(settings().currentIndex(), step.tab) << step.key;
    }

    // While the editor is open Escape closes the editor, not the window.
    settings().setCurrentIndex(SettingsView::Snippets);
    click(named("addButton"));
    QTest::keyClick(&m_window->view(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(settings().snippets()->sheetIdentity().isEmpty());
    EXPECT_TRUE(m_window->isVisible());
    QTest::keyClick(&m_window->view(), Qt::Key_Escape);
    EXPECT_FALSE(m_window->isVisible());

    open();
    QTest::keyClick(&m_window->view(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(m_window->isVisible()) << "Ctrl+W";
}

// Tab walks every control of a page, each marked while it has focus.
TEST_F(SettingsViewTest, TabReachesEveryControlAndMarksIt)
{
    open();
    QStringList reached;
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(&m_window->view(), Qt::Key_Tab);
        settle();
        QQuickItem* focused = m_window->view().activeFocusItem();
        ASSERT_NE(focused, nullptr);
        reached << focused->objectName();
        if (press < 10)
            screenshot(QStringLiteral("focus-%1").arg(press));
    }
    for (const char* name : { "tab0", "tab5", "launchAtLoginSwitch", "triggerChoice:", "showMenuBarIconSwitch",
             "skinToneChoice5", "checkForUpdatesButton" })
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << ": " << reached.join(' ').toStdString();
}

TEST_F(SettingsViewTest, GeneralTabShowsColonUntilAnotherCharacterIsChosen)
{
    open();
    screenshot("general");
    EXPECT_TRUE(named("triggerChoice:")->property("checked").toBool());
    EXPECT_TRUE(shows("Type :shortcode: to trigger autocomplete"));
    EXPECT_TRUE(
        shows(QStringLiteral("Version %1 (%2)").arg(UpdaterService::currentVersion(), UpdaterService::buildNumber())));

    click(named("triggerChoice/"));
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::TriggerCharacter), u"/");
    EXPECT_TRUE(named("triggerChoice/")->property("checked").toBool());
    EXPECT_FALSE(named("triggerChoice:")->property("checked").toBool());
    EXPECT_TRUE(shows("Type /shortcode/ to trigger autocomplete"));
    EXPECT_TRUE(textOf(named("productCaption")).startsWith(u"System-wide /shortcode/ autocomplete for "));
}

TEST_F(SettingsViewTest, GeneralTabPicksTheDefaultSkinToneFromSixHands)
{
    open();
    EXPECT_TRUE(shows("Default skin tone"));
    EXPECT_TRUE(named("skinToneChoice0")->property("checked").toBool()) << "none until one is chosen";
    click(named("skinToneChoice2"));
    screenshot("skin-tone");
    EXPECT_EQ(desktop.userDefaults().string(prefkeys::DefaultSkinTone), u"medium-light");
    EXPECT_TRUE(named("skinToneChoice2")->property("checked").toBool());
    EXPECT_FALSE(named("skinToneChoice0")->property("checked").toBool());

    // From the keyboard: Tab onto the plain hand, Space chooses it.
    named("skinToneChoice0")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&m_window->view(), Qt::Key_Space);
    settle();
    EXPECT_FALSE(desktop.userDefaults().contains(prefkeys::DefaultSkinTone));
    EXPECT_TRUE(named("skinToneChoice0")->property("checked").toBool());
    EXPECT_FALSE(named("skinToneChoice2")->property("checked").toBool());
}

TEST_F(SettingsViewTest, AFailedLaunchAtLoginLeavesTheSwitchOff)
{
    desktop.loginItem().setRegisterFailure(QStringLiteral("not approved"));
    open();
    QQuickItem* launch = named("launchAtLoginSwitch");
    EXPECT_FALSE(launch->property("checked").toBool());
    click(launch);
    EXPECT_EQ(desktop.loginItem().registerCalls(), 1);
    EXPECT_FALSE(launch->property("checked").toBool());
    EXPECT_EQ(log.lines(), QStringList { "[Settings] Failed to update launch at login: not approved" });

    desktop.loginItem().setRegisterFailure(std::nullopt);
    click(launch);
    EXPECT_TRUE(launch->property("checked").toBool());

    QQuickItem* icon = named("showMenuBarIconSwitch");
    EXPECT_TRUE(icon->property("checked").toBool());
    click(icon);
    EXPECT_EQ(desktop.userDefaults().boolean(prefkeys::ShowMenuBarIcon), false);
}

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

TEST_F(SettingsViewTest, StatsTabShowsTotalsBarsAndRanking)
{
    open(SettingsView::Stats);
    EXPECT_TRUE(shows("No usage data yet"));
    EXPECT_TRUE(shows("No snippets used yet"));
    EXPECT_EQ(named("usageChart"), nullptr);

    UsageTracker& tracker = *store->usageTracker();
    const QDateTime now = desktop.clock().now();
    for (int day = 6; day >= 0; --day) { // ending today, as time runs
        desktop.clock().setNow(now.addDays(-day));
        for (int i = 0; i <= day; ++i)
            tracker.recordUsage(day % 2 ? QStringLiteral("wave") : QStringLiteral("smile"));
    }
    EXPECT_FALSE(shows("No usage data yet"));
    EXPECT_EQ(textOf(test::itemNamed(named("totalCard"), "statValue")), u"28");
    EXPECT_EQ(textOf(test::itemNamed(named("todayCard"), "statValue")), u"1");
    EXPECT_EQ(allNamed("bar").size(), 7);
    QStringList weekdays;
    for (QQuickItem* label : allNamed("weekdayLabel"))
        weekdays << textOf(label);
    EXPECT_EQ(weekdays.size(), 7);
    EXPECT_EQ(weekdays.last(), QLocale().dayName(5, QLocale::ShortFormat)); // today, a Friday
    // The oldest day, on the left, has the tallest bar.
    EXPECT_GT(allNamed("barFill").first()->height(), allNamed("barFill").last()->height());
    ASSERT_EQ(allNamed("rankedRow").size(), 2);
    EXPECT_EQ(textOf(allNamed("rankedTrigger").first()), u":smile:");
    EXPECT_EQ(textOf(allNamed("rankedCount").first()), u"16");
    screenshot("stats");

    // The next day, coming back to the tab shows the new day's figures.
    desktop.clock().setNow(now.addDays(1));
    settings().setCurrentIndex(SettingsView::General);
    settings().setCurrentIndex(SettingsView::Stats);
    EXPECT_EQ(textOf(test::itemNamed(named("todayCard"), "statValue")), u"0");
    EXPECT_EQ(textOf(allNamed("weekdayLabel").last()), QLocale().dayName(6, QLocale::ShortFormat));
}

// At the default 640 x 480 the ten most used triggers do not fit: the page scrolls, with its
// bar shown, down to the tenth, by keys too.
TEST_F(SettingsViewTest, StatsScrollToTheTenthTriggerAtTheDefaultSize)
{
    for (int i = 0; i < 11; ++i)
        for (int uses = 0; uses <= i; ++uses)
            store->usageTracker()->recordUsage(QStringLiteral("trigger%1").arg(i));
    open(SettingsView::Stats);
    const QList<QQuickItem*> rows = allNamed("rankedRow");
    ASSERT_EQ(rows.size(), 10);
    QQuickItem* page = named("statsTab");
    const auto bottomOfLastRow = [&] { return rows.last()->mapToItem(page, QPointF(0, rows.last()->height())).y(); };
    EXPECT_GT(bottomOfLastRow(), page->height()) << "it does not fit";
    page->forceActiveFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&m_window->view(), Qt::Key_PageDown);
    settle();
    screenshot("stats-scrolled");
    EXPECT_LE(bottomOfLastRow(), page->height() + 1) << "scrolled into view";
}

TEST_F(SettingsViewTest, AppListTabShowsRowsAndAddsFromTheGridAndTheField)
{
    desktop.workspace().addInstalledApplication({ QStringLiteral("org.example.Editor"), QStringLiteral("Editor"),
        QString(), QStringLiteral("/nowhere/org.example.Editor.desktop") });
    desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
    desktop.addApplication(QStringLiteral("org.example.Terminal"), QStringLiteral("Terminal"));
    open(SettingsView::BlockedApps);
    EXPECT_TRUE(shows("Blocked Apps"));
    EXPECT_TRUE(shows("1password")); // the first row, sorted
    EXPECT_EQ(allNamed("runningAppButton").size(), 2); // read when the tab appeared

    click(allNamed("runningAppButton").first()); // Editor
    EXPECT_TRUE(desktop.userDefaults().stringList(prefkeys::BlacklistedApps)->contains("org.example.Editor"));
    EXPECT_TRUE(shows("Editor"));
    EXPECT_TRUE(shows("org.example.Editor")); // under the name, in the caption

    QQuickItem* field = named("manualField");
    QQuickItem* add = named("manualAddButton");
    type(field, QStringLiteral("   "));
    EXPECT_FALSE(add->property("enabled").toBool());
    type(field, QStringLiteral("com.example.app "));
    EXPECT_TRUE(add->property("enabled").toBool());
    click(add);
    EXPECT_EQ(textOf(field), u"");
    EXPECT_TRUE(shows("com.example.app"));
    screenshot("blocked-apps");

    const qsizetype rows = settings().blockedApps()->bundleIDs().size();
    click(allNamed("removeButton").first());
    EXPECT_EQ(settings().blockedApps()->bundleIDs().size(), rows - 1);

    // Coming back to the tab reads the running applications again.
    desktop.addApplication(QStringLiteral("org.example.Third"), QStringLiteral("Third"));
    settings().setCurrentIndex(SettingsView::PasteFallbackApps);
    settle();
    EXPECT_EQ(allNamed("runningAppButton").size(), 3);
    EXPECT_TRUE(shows("Paste Mode Apps"));
}

TEST_F(SettingsViewTest, PermissionsTabShowsTheSessionAndTurnsAccessibilityOnWhenAsked)
{
    desktop.permissions().setAccessibility(false);
    open(SettingsView::Permissions);
    screenshot("permissions-missing");
    EXPECT_TRUE(shows("Session: X11"));
    EXPECT_TRUE(shows("Sees keys through XInput 2 and types through XTest"));
    EXPECT_FALSE(shows("Input Monitoring"));
    QQuickItem* turnOn = test::itemNamed(named("accessibilityRow"), "grantButton");
    EXPECT_EQ(textOf(turnOn), u"Turn On");
    EXPECT_FALSE(test::itemNamed(named("keyboardHookRow"), "grantButton")->isVisible());
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 0);

    desktop.permissions().setAccessibility(true);
    click(turnOn);
    EXPECT_EQ(desktop.permissions().accessibilityRequests(), 1);
    settle();
    EXPECT_FALSE(turnOn->isVisible());
    EXPECT_TRUE(shows(
        PermissionStatus(desktop.permissions(), &desktop.inputSources(), desktop.scheduler()).accessibilityDetail()));
}

TEST_F(SettingsViewTest, PermissionsTabOnX11OffersTheInputMethodBesideTheHookAndSaysWhichServes)
{
    desktop.inputSources().setState({ true, true, false, false, true });
    open(SettingsView::Permissions);
    screenshot("permissions-x11");
    EXPECT_TRUE(shows("Keyboard Hook"));
    EXPECT_TRUE(shows("Add Quorvel as an input source"));
    EXPECT_TRUE(shows("Either the input method or the keyboard hook works. In use now: the keyboard hook."));
    EXPECT_TRUE(allNamed("limitLine").isEmpty());
    QQuickItem* add = test::itemNamed(named("inputMethodRow"), "grantButton");
    EXPECT_EQ(textOf(add), u"Add");

    desktop.inputSources().setState({ true, true, true, true, true }); // `ibus engine quorvel`
    desktop.advance(2000ms);
    EXPECT_TRUE(shows("Either the input method or the keyboard hook works. In use now: the input method."));
    EXPECT_TRUE(shows("Quorvel is the input source in use"));
    EXPECT_FALSE(add->isVisible());
}

TEST_F(SettingsViewTest, PermissionsTabOnWaylandShowsOnlyTheInputMethodAndAddsIt)
{
    desktop.inputSources().setSession(InputSources::Session::Wayland);
    desktop.inputSources().setState({ true, true, false, false, true });
    open(SettingsView::Permissions);
    screenshot("permissions-wayland");
    EXPECT_FALSE(shows("Input Monitoring"));
    EXPECT_FALSE(shows("Accessibility"));
    EXPECT_EQ(named("permissionsNote"), nullptr);
    EXPECT_TRUE(shows("Nothing sees your typing yet: Quorvel works once it is the input source in use."));
    EXPECT_TRUE(shows("The keyboard hook is not available on Wayland: Quorvel sees typing only through its input "
                      "method."));
    EXPECT_TRUE(shows("Blocked Apps and Paste Mode Apps cannot apply on Wayland, because the application in front "
                      "cannot be known."));

    ASSERT_EQ(allNamed("grantButton").size(), 1);
    click(allNamed("grantButton").first());
    EXPECT_EQ(desktop.inputSources().additions(), 1);
    EXPECT_TRUE(desktop.inputSources().state().listed);
    EXPECT_TRUE(allNamed("grantButton").isEmpty());
    EXPECT_TRUE(shows("Quorvel is one of your input sources: switch to it to type shortcodes"));
    EXPECT_EQ(desktop.permissions().inputMonitoringSettingsOpened(), 0);
}

TEST_F(SettingsViewTest, AppListTabsOnWaylandSayTheyCannotApply)
{
    open(SettingsView::BlockedApps);
    EXPECT_EQ(named("unavailableNote"), nullptr);
    m_window.reset();

    desktop.inputSources().setSession(InputSources::Session::Wayland);
    const QString note = QStringLiteral("On Wayland the application in front cannot be known, so this list does not "
                                        "apply. It is kept for your X11 sessions.");
    for (const int tab : { SettingsView::BlockedApps, SettingsView::PasteFallbackApps }) {
        open(tab);
        EXPECT_TRUE(shows(note)) << tab;
        if (tab == SettingsView::BlockedApps)
            screenshot("blocked-apps-wayland");
        m_window.reset();
    }
}

// A dark palette (qt6ct, a dark desktop theme) reaches every control, not only the labels.
TEST_F(SettingsViewTest, EveryTabFollowsADarkPalette)
{
    const QPalette light = QGuiApplication::palette();
    QPalette dark(QColor(60, 60, 60), QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    QGuiApplication::setPalette(dark);
    store->addSnippet(test::userSnippet(QStringLiteral("shrug")));
    desktop.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
    open();
    const char* const names[] = { "general", "snippets", "stats", "blocked-apps", "paste-mode-apps", "permissions" };
    for (int tab = 0; tab < SettingsView::TabCount; ++tab) {
        settings().setCurrentIndex(tab);
        settle();
        screenshot(QStringLiteral("dark-") + QString::fromLatin1(names[tab]));
    }
    struct Control {
        int tab;
        const char* name;
    };
    for (const Control& control : { Control { SettingsView::General, "checkForUpdatesButton" },
             Control { SettingsView::Snippets, "importButton" }, Control { SettingsView::Snippets, "editButton" },
             Control { SettingsView::BlockedApps, "runningAppButton" },
             Control { SettingsView::BlockedApps, "manualField" } }) {
        settings().setCurrentIndex(control.tab);
        QQuickItem* item = named(QString::fromLatin1(control.name));
        ASSERT_NE(item, nullptr) << control.name;
        EXPECT_LT(backgroundOf(item).lightnessF(), 0.4) << control.name;
    }
    settings().setCurrentIndex(SettingsView::Snippets);
    click(named("addButton"));
    screenshot("dark-snippet-editor");
    EXPECT_LT(backgroundOf(named("nameField")).lightnessF(), 0.4);
    QGuiApplication::setPalette(light);
}

} // namespace
} // namespace quorvel
