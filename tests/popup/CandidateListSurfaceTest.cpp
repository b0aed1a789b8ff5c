#include "popup/CandidateListSurface.h"

#include "data/SkinToneChoices.h"
#include "platform/fake/FakeInputMethod.h"
#include "platform/fake/FakeUserDefaults.h"
#include "popup/AutocompleteViewModel.h"
#include "popup/PopupFixtures.h"
#include "preferences/Preferences.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class CandidateListSurfaceTest : public testing::Test {
protected:
    CandidateListSurfaceTest() { viewModel.update(test::grinResults(), QStringLiteral("gr")); }

    QStringList shownGlyphs() const
    {
        QStringList glyphs;
        for (const CandidateList::Row& row : list.candidates()->rows)
            glyphs.append(row.glyph);
        return glyphs;
    }

    fake::FakeUserDefaults defaults;
    fake::FakeInputMethod list;
    AutocompleteViewModel viewModel;
    CandidateListSurface surface { viewModel, defaults, list };
};

TEST_F(CandidateListSurfaceTest, ShowsTheResultsWithHeaderAndSelection)
{
    EXPECT_FALSE(list.candidates()) << "nothing before the panel shows it";
    surface.show({ 1, 2, 3, 4 });
    ASSERT_TRUE(list.candidates());
    EXPECT_EQ(list.candidates()->header, QStringLiteral(":gr  3 matches"));
    EXPECT_EQ(shownGlyphs(),
        (QStringList { QStringLiteral("\U0001F44B"), QStringLiteral("\U0001F601"), QStringLiteral("(^▽^)") }));
    EXPECT_EQ(list.candidates()->rows[0].label, QStringLiteral(":wave:  waving hand"));
    EXPECT_EQ(list.candidates()->selected, 0);
    EXPECT_EQ(surface.frame(), (Rect { 1, 2, 3, 4 }));

    viewModel.moveSelectionDown();
    EXPECT_EQ(list.candidates()->selected, 1) << "the selection follows the model";
}

TEST_F(CandidateListSurfaceTest, TheSkinToneRowTakesTheListsPlace)
{
    surface.show({});
    viewModel.enterSkinToneMode(viewModel.results()[0]);
    viewModel.moveSkinToneSelectionRight();
    EXPECT_EQ(shownGlyphs(), viewModel.skinToneVariants());
    EXPECT_EQ(list.candidates()->selected, 1);
    EXPECT_TRUE(list.candidates()->header.startsWith(QStringLiteral(":wave:  waving hand")));
    viewModel.exitSkinToneMode();
    EXPECT_EQ(shownGlyphs().size(), 3);
}

// The input method's list follows the same rule as the popup window: one model draws both.
TEST_F(CandidateListSurfaceTest, AnEmojiThatTakesAToneIsListedInTheToneItIsOffered)
{
    Preferences(defaults).setDefaultSkinTone(SkinTone::Dark);
    const SkinToneChoices choices(defaults);
    AutocompleteViewModel toned(&choices);
    CandidateListSurface tonedSurface(toned, defaults, list);
    toned.update(test::grinResults(), QStringLiteral("gr"));
    tonedSurface.show({});
    EXPECT_EQ(shownGlyphs(),
        (QStringList { QStringLiteral("👋🏿"), QStringLiteral("\U0001F601"), QStringLiteral("(^▽^)") }));
    toned.enterSkinToneMode(toned.results()[0]);
    EXPECT_EQ(shownGlyphs().value(0), QStringLiteral("👋🏿"));
    EXPECT_EQ(shownGlyphs().value(1), QStringLiteral("👋"));
}

TEST_F(CandidateListSurfaceTest, HiddenItDrawsNothingUntilShownAgain)
{
    surface.show({});
    surface.hide();
    EXPECT_FALSE(list.candidates());
    EXPECT_FALSE(surface.isVisible());
    viewModel.moveSelectionDown();
    EXPECT_FALSE(list.candidates()) << "model changes while hidden stay off the screen";
}

} // namespace
} // namespace quorvel
