#include "platform/fake/FakeDesktop.h"
#include "popup/AutocompleteViewModel.h"
#include "popup/PopupFixtures.h"
#include "popup/PopupWindow.h"
#include "preferences/Preferences.h"
#include "ui/EmojiImageProvider.h"
#include "ui/QuickItems.h"
#include "ui/Theme.h"

#include <QAccessible>
#include <QPointer>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quorvel {
namespace {

using test::itemNamed;
using test::itemsNamed;
using test::visibleTexts;

// Frames as the panel computes them: 64 points plus 36 per row, at most eight rows.
Rect frameFor(int rows)
{
    const double height = 64 + std::min(rows, 8) * 36;
    return Rect { 500, 400, 320, height };
}

class PopupViewTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;
    AutocompleteViewModel model;
    std::unique_ptr<PopupWindow> window = std::make_unique<PopupWindow>(model, desktop.userDefaults());

    QQuickItem* root() { return window->view().rootObject(); }
    QQuickItem* named(const char* name) { return itemNamed(root(), name); }
    bool shown(const char* name) { return test::isShown(named(name)); }

    void showResults(const QList<Snippet>& results, const QString& query)
    {
        model.update(results, query);
        window->show(frameFor(static_cast<int>(results.size())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window->view()));
        window->view().grabWindow(); // lays the view out
    }
    // The rows the list shows, in the order of their positions (spare rows are hidden).
    QList<QQuickItem*> rows()
    {
        QQuickItem* list = named("resultList");
        QList<QQuickItem*> found;
        for (int i = 0; i < list->property("count").toInt(); ++i) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
            if (row && row->isVisible())
                found.append(row);
        }
        return found;
    }
    static QString textOf(QQuickItem* row, const char* name)
    {
        return itemNamed(row, name)->property("text").toString();
    }
    QStringList hintKeys()
    {
        QStringList keys;
        for (QQuickItem* key : itemsNamed(named("keyHints"), "hintKey"))
            keys.append(key->property("text").toString());
        return keys;
    }
};

TEST_F(PopupViewTest, WindowNeverTakesTheFocusAndFloatsAboveOthers)
{
    const Qt::WindowFlags flags = window->view().flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::ToolTip);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PopupViewTest, ShowsAtTheFrameItIsGiven)
{
    showResults(test::grinResults(), "grin");
    EXPECT_EQ(window->view().geometry(), QRect(500, 400, 320, 172));
    EXPECT_EQ(window->frame(), frameFor(3));
    EXPECT_TRUE(window->isVisible());
    window->hide();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PopupViewTest, HeaderRowsAndFooterForThreeResults)
{
    showResults(test::grinResults(), "grin");
    test::grab(window->view(), "popup-three-results");
    EXPECT_TRUE(shown("header"));
    EXPECT_EQ(named("headerQuery")->property("text"), ":grin");
    EXPECT_EQ(named("matchCount")->property("text"), "3 matches");
    EXPECT_TRUE(test::visibleTextItem(root(), "\u2026"));
    EXPECT_FALSE(shown("skinToneRow"));
    EXPECT_FALSE(shown("noMatches"));
    EXPECT_TRUE(shown("footer"));

    const QList<QQuickItem*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 3);
    EXPECT_EQ(textOf(shownRows[0], "trigger"), ":wave:");
    EXPECT_EQ(textOf(shownRows[0], "name"), "waving hand");
    // The emoji come from the glyph cache; the kaomoji is text at the small size.
    EXPECT_TRUE(test::isShown(itemNamed(shownRows[0], "emojiGlyph")));
    EXPECT_TRUE(itemNamed(shownRows[0], "emojiGlyph")->property("source").toString().startsWith("image://emoji/"));
    EXPECT_FALSE(test::isShown(itemNamed(shownRows[0], "glyph")));
    EXPECT_FALSE(test::isShown(itemNamed(shownRows[2], "emojiGlyph")));
    EXPECT_EQ(itemNamed(shownRows[2], "glyph")->property("font").value<QFont>().pixelSize(), 10);
    EXPECT_TRUE(test::isShown(itemNamed(shownRows[0], "skinToneIndicator")));
    EXPECT_FALSE(test::isShown(itemNamed(shownRows[2], "skinToneIndicator")));
    EXPECT_EQ(hintKeys(), (QStringList { "↑↓", "↵", ":", "esc", "→" }));
}

TEST_F(PopupViewTest, SelectedRowIsDrawnOnTheAccentColour)
{
    showResults(test::grinResults(), "grin");
    const Theme theme;
    model.moveSelectionDown();
    const QList<QQuickItem*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 3);
    QQuickItem* selected = shownRows[1];
    EXPECT_EQ(itemNamed(selected, "rowBackground")->property("color").value<QColor>(), theme.accent());
    EXPECT_EQ(itemNamed(selected, "rowBackground")->x(), 4);
    EXPECT_EQ(itemNamed(selected, "rowBackground")->width(), selected->width() - 8);
    // The trigger and the name stay readable on the accent, whatever the palette's accent is.
    for (const char* text : { "trigger", "name" }) {
        const QColor color = itemNamed(selected, text)->property("color").value<QColor>();
        EXPECT_EQ(color, theme.onAccent()) << text;
        EXPECT_GE(Theme::contrastRatio(color, theme.accent()), 4.5) << text;
    }

    QQuickItem* other = shownRows[0];
    EXPECT_EQ(itemNamed(other, "rowBackground")->property("color").value<QColor>().alpha(), 0);
    EXPECT_EQ(itemNamed(other, "trigger")->property("color").value<QColor>(), theme.primary());
    test::grab(window->view(), "popup-second-selected");
}

TEST_F(PopupViewTest, RowsAreBuiltOnceAndEmojiDrawnOnce)
{
    showResults(test::manyResults(3) + test::grinResults(), "row");
    QList<QPointer<QQuickItem>> built;
    for (QQuickItem* row : rows())
        built.append(row);
    const int drawn = EmojiImageProvider::drawCount();
    const auto sameDelegates = [&](const QList<QQuickItem*>& shownRows) {
        for (qsizetype i = 0; i < shownRows.size(); ++i) {
            if (built.value(i).data() != shownRows[i])
                return false;
        }
        return true;
    };

    // The next letter narrows the results and reorders them.
    model.update({ test::grinResults()[1], test::grinResults()[0] }, "grinn");
    window->view().grabWindow();
    QList<QQuickItem*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 2);
    EXPECT_TRUE(sameDelegates(shownRows)) << "a row was built again";
    EXPECT_EQ(textOf(shownRows[0], "trigger"), ":grin:");
    EXPECT_EQ(textOf(shownRows[1], "trigger"), ":wave:");
    EXPECT_EQ(named("resultList")->property("contentHeight").toDouble(), 2 * 36) << "spare rows take no room";

    // Closed, and opened again by the next entry with other results.
    model.reset();
    window->hide();
    showResults(test::grinResults(), "grin");
    shownRows = rows();
    ASSERT_EQ(shownRows.size(), 3);
    EXPECT_TRUE(sameDelegates(shownRows)) << "a row was built again";
    EXPECT_EQ(textOf(shownRows[2], "trigger"), ":grin_kao:");
    EXPECT_EQ(EmojiImageProvider::drawCount(), drawn) << "an emoji was drawn again";
}

TEST_F(PopupViewTest, KaomojiShowWholeInOneColumn)
{
    const QList<Snippet> results {
        test::popupSnippet("flip", "(ノಠ益ಠ)ノ彡┻━┻", "table flip"),
        test::popupSnippet("shrug", "¯\\_(ツ)_/¯", "shrug"),
        test::popupSnippet("grin", "\U0001F601", "beaming face"),
    };
    showResults(results, "f");
    test::grab(window->view(), "popup-kaomoji");
    const QList<QQuickItem*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 3);
    for (int i = 0; i < 2; ++i) {
        QQuickItem* glyph = itemNamed(shownRows[i], "glyph");
        EXPECT_FALSE(glyph->property("truncated").toBool())
            << i << ": " << glyph->property("implicitWidth").toDouble() << " in " << glyph->width();
    }
    // The triggers line up below each other.
    const double triggerX = itemNamed(shownRows[0], "trigger")->mapToScene({}).x();
    EXPECT_EQ(itemNamed(shownRows[2], "trigger")->mapToScene({}).x(), triggerX);
    EXPECT_LT(triggerX + itemNamed(shownRows[0], "trigger")->width(), 320 - 10);
}

// The colour emoji font decodes a glyph's image for every text layout: an emoji drawn as an
// image must not pass through its row's text item when the row changes from a kaomoji.
TEST_F(PopupViewTest, ARowTurningIntoAnEmojiNeverLaysTheEmojiOutAsText)
{
    showResults({ test::popupSnippet("kao", "(^▽^)", "grin"), test::popupSnippet("shrug", "¯\\_(ツ)_/¯", "shrug") },
        "k");
    std::vector<std::unique_ptr<QSignalSpy>> texts;
    for (QQuickItem* row : rows())
        texts.push_back(std::make_unique<QSignalSpy>(itemNamed(row, "glyph"), SIGNAL(textChanged(QString))));
    ASSERT_EQ(texts.size(), 2);
    model.update(test::grinResults().mid(0, 2), "g");
    for (const auto& spy : texts)
        for (const QList<QVariant>& change : *spy)
            EXPECT_EQ(change.value(0).toString(), QString()) << "laid out as text";
    const QList<QQuickItem*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 2);
    for (QQuickItem* row : shownRows)
        EXPECT_TRUE(test::isShown(itemNamed(row, "emojiGlyph")));
}

TEST_F(PopupViewTest, ScreenReadersSeeAListOfRowsWithTheSelectedOne)
{
    showResults(test::grinResults(), "grin");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(named("resultList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_TRUE(list->text(QAccessible::Name).contains(":grin"));
    const auto rowNamed = [&](const QString& name) -> QAccessibleInterface* {
        for (QQuickItem* row : rows()) {
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(row);
            if (item && item->text(QAccessible::Name) == name)
                return item;
        }
        return nullptr;
    };
    QAccessibleInterface* wave = rowNamed("waving hand, :wave:");
    QAccessibleInterface* grin = rowNamed("beaming face, :grin:");
    ASSERT_TRUE(wave && grin);
    EXPECT_EQ(wave->role(), QAccessible::ListItem);
    EXPECT_TRUE(wave->state().selected);
    EXPECT_FALSE(grin->state().selected);
    model.moveSelectionDown();
    EXPECT_FALSE(wave->state().selected);
    EXPECT_TRUE(grin->state().selected);
}

TEST_F(PopupViewTest, NoMatchesHidesTheFooterButKeepsTheHeader)
{
    showResults({}, "zzz");
    window->show(frameFor(1));
    window->view().grabWindow();
    EXPECT_TRUE(shown("noMatches"));
    EXPECT_EQ(named("noMatches")->property("text"), "No matches");
    EXPECT_TRUE(shown("header"));
    EXPECT_EQ(named("matchCount")->property("text"), "0 matches");
    EXPECT_FALSE(shown("footer"));
    EXPECT_FALSE(shown("resultList"));
}

TEST_F(PopupViewTest, SkinToneRowOpensAboveTheListWithItsFirstCellHighlighted)
{
    showResults(test::grinResults(), "grin");
    model.enterSkinToneMode(model.results().front());
    window->view().grabWindow();
    test::grab(window->view(), "popup-skin-tones");
    EXPECT_TRUE(shown("skinToneRow"));
    EXPECT_LT(named("skinToneRow")->mapToScene({}).y(), named("resultList")->mapToScene({}).y());
    const QList<QQuickItem*> cells = itemsNamed(named("skinToneRow"), "cellBackground");
    ASSERT_EQ(cells.size(), 6);
    const auto border = [](QQuickItem* cell) { return cell->property("border").value<QObject*>(); };
    EXPECT_EQ(border(cells[0])->property("color").value<QColor>(), Theme().accent());
    EXPECT_EQ(border(cells[0])->property("width").toDouble(), 2);
    EXPECT_EQ(border(cells[1])->property("color").value<QColor>().alpha(), 0);
    EXPECT_NEAR(cells[0]->property("color").value<QColor>().alphaF(), 0.3, 0.01);
    EXPECT_EQ(cells[1]->property("color").value<QColor>().alpha(), 0);
    EXPECT_EQ(hintKeys().size(), 4);
}

TEST_F(PopupViewTest, ClickingACellHighlightsItAndClickingARowInsertsIt)
{
    std::vector<QString> inserted;
    model.onItemSelected = [&](const Snippet& snippet) { inserted.push_back(snippet.trigger); };
    showResults(test::grinResults(), "grin");
    model.enterSkinToneMode(model.results().front());
    window->view().grabWindow();

    QQuickItem* cell = itemsNamed(named("skinToneRow"), "cellBackground").at(3);
    QTest::mouseClick(&window->view(), Qt::LeftButton, {}, cell->mapToScene(cell->boundingRect().center()).toPoint());
    EXPECT_EQ(model.skinToneSelectedIndex(), 3);
    EXPECT_TRUE(inserted.empty());

    // Anywhere on the row counts, the empty space before its end included.
    QQuickItem* row = rows().at(1);
    QTest::mouseClick(&window->view(), Qt::LeftButton, {}, row->mapToScene(QPointF(300, 18)).toPoint());
    EXPECT_EQ(inserted, std::vector<QString> { "grin" });
    EXPECT_EQ(model.selectedIndex(), 1);
}

TEST_F(PopupViewTest, HoverTintsARowWithoutSelectingIt)
{
    showResults(test::grinResults(), "grin");
    QQuickItem* row = rows().at(1);
    QTest::mouseMove(&window->view(), row->mapToScene(QPointF(200, 18)).toPoint());
    ASSERT_TRUE(test::waitUntil([&] { return row->property("isHovered").toBool(); }));
    const QColor tint = itemNamed(row, "rowBackground")->property("color").value<QColor>();
    EXPECT_NEAR(tint.alphaF(), 0.06, 0.01);
    EXPECT_EQ(model.selectedIndex(), 0);
}

TEST_F(PopupViewTest, SelectionOutsideTheVisibleRowsIsScrolledToTheMiddle)
{
    showResults(test::manyResults(8), "row");
    model.enterSkinToneMode(model.results().front()); // the row takes space from the list
    window->view().grabWindow();
    QQuickItem* list = named("resultList");
    ASSERT_LT(list->height(), 8 * 36) << "the rows do not all fit";
    const double bottom = list->property("contentHeight").toDouble() - list->height();

    for (int i = 0; i < 6; ++i)
        model.moveSelectionDown();
    const double centred = std::min(6 * 36 + 18 - list->height() / 2, bottom);
    EXPECT_TRUE(test::waitUntil([&] { return std::abs(list->property("contentY").toDouble() - centred) < 0.5; }))
        << list->property("contentY").toDouble() << " instead of " << centred;
    test::grab(window->view(), "popup-scrolled");

    model.moveSelectionDown();
    model.moveSelectionDown(); // wraps to the first row
    EXPECT_TRUE(test::waitUntil([&] { return list->property("contentY").toDouble() == 0; }));
}

TEST_F(PopupViewTest, CustomTriggerInHeaderRowsAndThirdHint)
{
    Preferences(desktop.userDefaults()).setTriggerCharacter("/");
    showResults(test::grinResults(), "grin");
    EXPECT_EQ(named("headerQuery")->property("text"), "/grin");
    EXPECT_EQ(textOf(rows().at(0), "trigger"), "/wave/");
    EXPECT_EQ(hintKeys().at(2), "/");
}

TEST_F(PopupViewTest, DarkPaletteDrawsLightText)
{
    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    QGuiApplication::setPalette(dark);
    showResults(test::grinResults(), "grin");
    test::grab(window->view(), "popup-dark");
    const QColor trigger = itemNamed(rows().at(1), "trigger")->property("color").value<QColor>();
    EXPECT_GT(trigger.lightnessF(), 0.8);
    QGuiApplication::setPalette(original);
    EXPECT_LT(itemNamed(rows().at(1), "trigger")->property("color").value<QColor>().lightnessF(), 0.5);
}

} // namespace
} // namespace quorvel
