#include "popup/AutocompletePresenter.h"

#include "preferences/Preferences.h"
#include "platform/fake/FakeDesktop.h"
#include "popup/AutocompleteViewModel.h"
#include "popup/PopupFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class AutocompletePresenterTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;
    AutocompleteViewModel model;
    AutocompletePresenter presenter { model, desktop.userDefaults() };

    QStringList hintKeys() const
    {
        QStringList keys;
        for (const QVariant& hint : presenter.keyHints())
            keys.append(hint.toMap().value("key").toString());
        return keys;
    }
};

TEST_F(AutocompletePresenterTest, MatchCountWording)
{
    const std::pair<int, const char*> cases[] = { { 0, "0 matches" }, { 1, "1 match" }, { 2, "2 matches" },
        { 3, "3 matches" }, { 11, "11 matches" }, { 21, "21 matches" } };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(AutocompletePresenter::matchCountText(count), text) << count;

    model.update(test::grinResults(), "grin");
    EXPECT_EQ(presenter.matchCountText(), "3 matches");
    EXPECT_EQ(presenter.headerQuery(), ":grin");
    EXPECT_TRUE(presenter.showsHeader());
}

TEST_F(AutocompletePresenterTest, HeaderOnlyWithAQueryAndNoMatchesWithoutResults)
{
    EXPECT_FALSE(presenter.showsHeader());
    EXPECT_FALSE(presenter.hasResults());
    model.update({}, "zzz");
    EXPECT_TRUE(presenter.showsHeader());
    EXPECT_FALSE(presenter.hasResults());
    EXPECT_EQ(presenter.matchCountText(), "0 matches");
    model.reset();
    EXPECT_FALSE(presenter.showsHeader());
}

TEST_F(AutocompletePresenterTest, FifthHintOnlyForAToneableSelectionOutsideSkinToneMode)
{
    const QStringList four { "↑↓", "↵", ":", "esc" };
    const QStringList five { "↑↓", "↵", ":", "esc", "→" };
    model.update(test::grinResults(), "grin");
    EXPECT_EQ(hintKeys(), five) << "the waving hand takes a tone";

    model.enterSkinToneMode(model.results().front());
    EXPECT_EQ(hintKeys(), four);
    model.exitSkinToneMode();
    EXPECT_EQ(hintKeys(), five);

    model.moveSelectionDown();
    model.moveSelectionDown();
    EXPECT_EQ(hintKeys(), four) << "a kaomoji takes no tone";

    model.update({}, "zzz");
    EXPECT_EQ(hintKeys(), four) << "nothing selected";

    const QStringList labels { "navigate", "select", "confirm", "cancel" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(presenter.keyHints().at(i).toMap().value("label").toString(), labels[i]);
}

TEST_F(AutocompletePresenterTest, CustomTriggerShowsEverywhereFromTheNextChange)
{
    Preferences(desktop.userDefaults()).setTriggerCharacter(";");
    model.update(test::grinResults(), "grin");
    EXPECT_EQ(presenter.headerQuery(), ";grin");
    EXPECT_EQ(presenter.rowTrigger("smile"), ";smile;");
    EXPECT_EQ(hintKeys().at(2), ";");
}

TEST_F(AutocompletePresenterTest, GlyphSizeAndFontByText)
{
    struct Case {
        QString text;
        int size;
        bool emoji;
    };
    const Case cases[] = {
        { "\U0001F600", 20, true }, // one emoji
        { "\U0001F468\u200D\U0001F469\u200D\U0001F467", 20, true }, // a family: one character of five code points
        { "\U0001F1EB\U0001F1F7", 20, true }, // a flag
        { "\u2764\uFE0F", 20, true }, // a heart asking for emoji presentation
        { "\u231A", 20, true }, // a watch, emoji by default
        { "1\uFE0F\u20E3", 20, true }, // a keycap
        { "\u00A9", 20, false }, // the copyright sign as text
        { "ab", 20, false }, // two characters
        { "abc", 10, false }, // three
        { "(^▽^)", 10, false }, // a kaomoji
        { "\u2192_\u2192", 10, false }, // a kaomoji of arrows
        { "", 20, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutocompletePresenter::replacementFontSize(c.text), c.size) << c.text.toStdString();
        EXPECT_EQ(AutocompletePresenter::isEmoji(c.text), c.emoji) << c.text.toStdString();
    }
}

TEST_F(AutocompletePresenterTest, GlyphColumnFitsTheWidestKaomojiUpToALimit)
{
    using P = AutocompletePresenter;
    EXPECT_EQ(P::glyphColumnWidth({}), P::GlyphBoxSize);
    EXPECT_EQ(P::glyphColumnWidth({ "\U0001F600", "ab" }), P::GlyphBoxSize) << "emoji and short texts fit the box";
    const int shrug = P::glyphColumnWidth({ "\U0001F600", "¯\\_(ツ)_/¯" });
    EXPECT_GT(shrug, P::GlyphBoxSize);
    EXPECT_LT(shrug, P::MaximumGlyphColumnWidth);
    EXPECT_EQ(P::glyphColumnWidth({ QString(200, 'x') }), P::MaximumGlyphColumnWidth) << "a long snippet text is cut";

    model.update({ test::popupSnippet("shrug", "¯\\_(ツ)_/¯") }, "shr");
    EXPECT_EQ(presenter.glyphColumnWidth(), shrug);
    model.reset();
    EXPECT_EQ(presenter.glyphColumnWidth(), P::GlyphBoxSize);
}

TEST_F(AutocompletePresenterTest, ScrollOnlyWhenTheSelectionMovesWithinTheList)
{
    QSignalSpy scrolls(&presenter, &AutocompletePresenter::scrollToRowRequested);
    QSignalSpy tops(&presenter, &AutocompletePresenter::scrollToTopRequested);
    model.update(test::manyResults(8), "row");
    EXPECT_EQ(tops.count(), 1);
    EXPECT_EQ(scrolls.count(), 0) << "new results start at the first row";

    model.moveSelectionUp(); // wraps to the last row
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls.takeFirst().at(0).toInt(), 7);
    model.moveSelectionDown(); // back to the first
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls.takeFirst().at(0).toInt(), 0);

    model.selectItem(0); // the same index again
    EXPECT_EQ(scrolls.count(), 0);

    model.update({}, "zzz");
    model.moveSelectionUp(); // -1: outside the list
    EXPECT_EQ(scrolls.count(), 0);
}

} // namespace
} // namespace quorvel
