#include "popup/AutocompletePanel.h"

#include "platform/fake/FakeScreens.h"
#include "popup/AutocompleteViewModel.h"
#include "popup/MemorySurface.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

QList<Snippet> rows(int count)
{
    QList<Snippet> result;
    for (int i = 0; i < count; ++i) {
        Snippet s;
        s.id = QString::number(i);
        s.trigger = QStringLiteral("t%1").arg(i);
        s.replacement = QStringLiteral("x");
        result.append(s);
    }
    return result;
}

class AutocompletePanelTest : public testing::Test {
protected:
    AutocompletePanelTest()
    {
        auto owned = std::make_unique<test::MemorySurface>();
        surface = owned.get();
        panel = std::make_unique<AutocompletePanel>(model, screens, std::move(owned));
        screens.setScreens({ Screen { { 0, 0, 1440, 900 }, { 0, 25, 1440, 875 } } });
        screens.setMouseLocation({ 600, 400 });
    }

    AutocompleteViewModel model;
    fake::FakeScreens screens;
    test::MemorySurface* surface = nullptr;
    std::unique_ptr<AutocompletePanel> panel;
};

TEST_F(AutocompletePanelTest, ShowsAtTheCaretSizedToTheResults)
{
    model.update(rows(3), QStringLiteral("t"));
    panel->showNearCaret(Rect { 500, 482, 2, 18 });
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(surface->frame(), (Rect { 500, 504, 320, 172 }));

    // Following the caret as the user types, resized to the new results.
    model.update(rows(10), QStringLiteral("t"));
    panel->showNearCaret(Rect { 520, 282, 2, 18 });
    EXPECT_EQ(surface->frame(), (Rect { 520, 304, 320, 352 }));
}

TEST_F(AutocompletePanelTest, WithoutACaretGoesBesideThePointer)
{
    model.update(rows(3), QStringLiteral("t"));
    // No caret, an empty one, and one on no screen at all (a toolkit's nonsense).
    for (const std::optional<Rect>& caret :
        { std::optional<Rect>(), std::optional<Rect>(Rect {}), std::optional<Rect>(Rect { 400, 21000, 2, 18 }) }) {
        panel->hide();
        panel->showNearCaret(caret);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(surface->frame(), (Rect { 608, 408, 320, 172 }));
    }
}

TEST_F(AutocompletePanelTest, NoResultsHideInsteadOfShowingAnEmptyList)
{
    model.update(rows(2), QStringLiteral("t"));
    panel->showNearCaret(Rect { 500, 400, 2, 18 });
    model.update({}, QStringLiteral("tx"));
    panel->showNearCaret(Rect { 500, 400, 2, 18 });
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(surface->showCount(), 1);
}

TEST_F(AutocompletePanelTest, ScreenContainingFallsBackToTheMainScreen)
{
    const Screen left { { 0, 0, 1440, 900 }, { 0, 25, 1440, 875 } };
    const Screen right { { 1440, 0, 1920, 1080 }, { 1440, 24, 1920, 1056 } };
    screens.setScreens({ left, right });
    screens.setMainScreen(right);
    EXPECT_EQ(panel->screenContaining({ 1500, 10 }), right);
    EXPECT_EQ(panel->screenContaining({ 10, 10 }), left);
    EXPECT_EQ(panel->screenContaining({ 10, 5000 }), right);
    screens.setMainScreen(std::nullopt);
    EXPECT_EQ(panel->screenContaining({ 10, 5000 }), std::nullopt);
}

} // namespace
} // namespace quorvel
