#include "popup/AutocompleteViewModel.h"

#include "data/SkinToneChoices.h"
#include "platform/fake/FakeUserDefaults.h"
#include "popup/PopupFixtures.h"
#include "preferences/Preferences.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::popupSnippet;

const Snippet kThumbsUp = popupSnippet(QStringLiteral("thumbsup"), QStringLiteral("\U0001F44D"));
const Snippet kShrug = popupSnippet(QStringLiteral("shrug"), QStringLiteral("¯\\_(ツ)_/¯"));
const Snippet kSig = popupSnippet(QStringLiteral("sig"), QStringLiteral("Best regards"));

QList<Snippet> results(int count)
{
    const QList<Snippet> all { kThumbsUp, kShrug, kSig };
    return all.mid(0, count);
}

// The names of the notifications in the order the model sent them.
class SignalLog {
public:
    explicit SignalLog(AutocompleteViewModel& model)
    {
        record(model, &AutocompleteViewModel::resultsChanged, "results");
        record(model, &AutocompleteViewModel::selectedIndexChanged, "selectedIndex");
        record(model, &AutocompleteViewModel::queryChanged, "query");
        record(model, &AutocompleteViewModel::skinToneModeChanged, "skinToneMode");
        record(model, &AutocompleteViewModel::skinToneVariantsChanged, "skinToneVariants");
        record(model, &AutocompleteViewModel::skinToneSelectedIndexChanged, "skinToneSelectedIndex");
        record(model, &AutocompleteViewModel::skinToneBaseSnippetChanged, "skinToneBaseSnippet");
    }
    QStringList take() { return std::exchange(m_names, {}); }

private:
    template <typename Signal> void record(AutocompleteViewModel& model, Signal signal, const char* name)
    {
        QObject::connect(&model, signal, [this, name] { m_names.append(QString::fromLatin1(name)); });
    }
    QStringList m_names;
};

TEST(AutocompleteViewModel, SelectionWrapsAtBothEnds)
{
    enum Move { Up, Down };
    struct Case {
        int results;
        int from;
        Move move;
        int to;
    };
    const Case cases[] = {
        { 3, 0, Up, 2 },
        { 3, 2, Down, 0 },
        { 3, 1, Up, 0 },
        { 3, 1, Down, 2 },
        { 1, 0, Up, 0 },
        { 1, 0, Down, 0 },
        { 0, 0, Up, -1 },
        { 0, 0, Down, 0 },
        { 0, -1, Up, -1 },
    };
    for (const Case& c : cases) {
        AutocompleteViewModel model;
        model.update(results(c.results), QStringLiteral("q"));
        // Reach the starting row with the moves themselves.
        while (model.selectedIndex() != c.from)
            model.moveSelectionUp();
        c.move == Up ? model.moveSelectionUp() : model.moveSelectionDown();
        EXPECT_EQ(model.selectedIndex(), c.to) << c.results << " results, from " << c.from;
        const bool inside = c.to >= 0 && c.to < c.results;
        EXPECT_EQ(model.selectedSnippet().has_value(), inside);
        if (inside) {
            EXPECT_EQ(model.selectedSnippet()->trigger, results(c.results)[c.to].trigger);
        }
    }
}

TEST(AutocompleteViewModel, UpdateStartsAtTheFirstRowAndClosesTheSkinToneRow)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("th"));
    model.moveSelectionDown();
    model.enterSkinToneMode(kThumbsUp);
    model.moveSkinToneSelectionRight();

    model.update(results(3), QStringLiteral("th")); // the same results again
    EXPECT_EQ(model.selectedIndex(), 0);
    EXPECT_FALSE(model.skinToneMode());
    EXPECT_TRUE(model.skinToneVariants().isEmpty());
    EXPECT_EQ(model.skinToneSelectedIndex(), 0);
    EXPECT_FALSE(model.skinToneBaseSnippet().has_value());
}

TEST(AutocompleteViewModel, ResetReturnsToTheInitialStateButKeepsTheCallback)
{
    AutocompleteViewModel model;
    int calls = 0;
    model.onItemSelected = [&](const Snippet&) { ++calls; };
    model.update(results(3), QStringLiteral("th"));
    model.enterSkinToneMode(kThumbsUp);
    model.reset();
    EXPECT_TRUE(model.results().isEmpty());
    EXPECT_EQ(model.resultCount(), 0);
    EXPECT_EQ(model.query(), QString());
    EXPECT_EQ(model.selectedIndex(), 0);
    EXPECT_FALSE(model.skinToneMode());
    model.update(results(1), QStringLiteral("th"));
    model.selectItem(0);
    EXPECT_EQ(calls, 1);
}

TEST(AutocompleteViewModel, SkinToneRowStopsAtTheLastCellAndClosesFromTheFirst)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("thumbs"));
    model.enterSkinToneMode(kThumbsUp);
    ASSERT_EQ(model.skinToneVariants().size(), 6);
    EXPECT_EQ(model.skinToneSelectedIndex(), 0);
    EXPECT_EQ(model.selectedSkinToneVariant(), kThumbsUp.replacement) << "the untoned form comes first";
    for (int i = 0; i < 5; ++i)
        model.moveSkinToneSelectionRight();
    EXPECT_EQ(model.skinToneSelectedIndex(), 5);
    model.moveSkinToneSelectionRight();
    EXPECT_EQ(model.skinToneSelectedIndex(), 5);
    EXPECT_EQ(model.selectedSkinToneVariant(), kThumbsUp.replacement + QStringLiteral("\U0001F3FF"));

    for (int i = 0; i < 5; ++i)
        model.moveSkinToneSelectionLeft();
    EXPECT_TRUE(model.skinToneMode());
    model.moveSkinToneSelectionLeft();
    EXPECT_FALSE(model.skinToneMode());
    EXPECT_TRUE(model.skinToneVariants().isEmpty());
    EXPECT_FALSE(model.skinToneBaseSnippet().has_value());
}

TEST(AutocompleteViewModel, ListMovesLeaveAnOpenSkinToneRowAlone)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("t"));
    model.enterSkinToneMode(kThumbsUp);
    model.moveSkinToneSelectionRight();
    model.moveSelectionDown();
    EXPECT_TRUE(model.skinToneMode());
    EXPECT_EQ(model.skinToneBaseSnippet(), kThumbsUp);
    EXPECT_EQ(model.skinToneSelectedIndex(), 1);
}

TEST(AutocompleteViewModel, SkinToneVariantOnlyInSkinToneMode)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("t"));
    model.setSkinToneSelectedIndex(0);
    EXPECT_EQ(model.selectedSkinToneVariant(), std::nullopt);

    // A kaomoji offers a row of one cell holding its own text.
    model.enterSkinToneMode(kShrug);
    EXPECT_EQ(model.skinToneVariants(), QStringList { kShrug.replacement });
    model.setSkinToneSelectedIndex(1);
    EXPECT_EQ(model.selectedSkinToneVariant(), std::nullopt) << "a cell index past the row selects nothing";
}

TEST(AutocompleteViewModel, SelectItemOutsideTheListDoesNothing)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("t"));
    model.moveSelectionDown();
    QList<Snippet> clicked;
    model.onItemSelected = [&](const Snippet& s) { clicked.append(s); };
    model.selectItem(3);
    model.selectItem(-1);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(model.selectedIndex(), 1);

    model.selectItem(2);
    EXPECT_EQ(model.selectedIndex(), 2);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.front(), kSig);

    model.onItemSelected = nullptr;
    model.selectItem(0);
    EXPECT_EQ(model.selectedIndex(), 0);
}

TEST(AutocompleteViewModel, ClickCallbackMayResetTheModel)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("t"));
    QString trigger;
    model.onItemSelected = [&](const Snippet& s) {
        model.reset();
        trigger = s.trigger;
    };
    model.selectItem(1);
    EXPECT_EQ(trigger, kShrug.trigger);
}

TEST(AutocompleteViewModel, EveryAssignmentNotifiesInOrder)
{
    AutocompleteViewModel model;
    SignalLog log(model);
    const QStringList exitRow { "skinToneMode", "skinToneVariants", "skinToneSelectedIndex", "skinToneBaseSnippet" };

    model.reset(); // nothing changes, everything is assigned
    EXPECT_EQ(log.take(), QStringList({ "results", "selectedIndex", "query" }) + exitRow);

    model.update(results(2), QStringLiteral("t"));
    EXPECT_EQ(log.take(), QStringList({ "query", "results", "selectedIndex" }) + exitRow);

    model.enterSkinToneMode(kThumbsUp);
    EXPECT_EQ(log.take(),
        QStringList({ "skinToneBaseSnippet", "skinToneVariants", "skinToneSelectedIndex", "skinToneMode" }));

    model.moveSkinToneSelectionLeft(); // from the first cell: closes the row
    EXPECT_EQ(log.take(), exitRow);

    model.moveSelectionDown();
    model.moveSelectionUp();
    EXPECT_EQ(log.take(), QStringList({ "selectedIndex", "selectedIndex" }));

    model.moveSkinToneSelectionRight(); // outside the row: the index stays and nothing is assigned
    EXPECT_EQ(log.take(), QStringList());
}

TEST(AutocompleteViewModel, ResultRowsCarryWhatTheRowsShow)
{
    AutocompleteViewModel model;
    model.update(results(3), QStringLiteral("t"));
    auto* rows = qobject_cast<ResultListModel*>(model.resultsModel());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rowCount(), 3);
    const QHash<int, QByteArray> names = rows->roleNames();
    auto value = [&](int row, const char* role) { return rows->data(rows->index(row), names.key(role)); };
    EXPECT_EQ(value(0, "snippetId"), kThumbsUp.id);
    EXPECT_EQ(value(1, "trigger"), kShrug.trigger);
    EXPECT_EQ(value(1, "replacement"), kShrug.replacement);
    EXPECT_EQ(value(2, "name"), kSig.name);
    EXPECT_EQ(value(0, "supportsSkinTone"), true);
    EXPECT_EQ(value(1, "supportsSkinTone"), false);
    EXPECT_FALSE(rows->data(rows->index(3), names.key("name")).isValid());

    EXPECT_TRUE(model.selectedSupportsSkinTone());
    model.moveSelectionDown();
    EXPECT_FALSE(model.selectedSupportsSkinTone());
}

// The rows show what Return inserts, and the skin-tone row starts with it.
TEST(AutocompleteViewModel, AnEmojiThatTakesAToneIsOfferedInTheToneChosenForIt)
{
    fake::FakeUserDefaults defaults;
    Preferences preferences(defaults);
    const SkinToneChoices choices(defaults);
    preferences.setDefaultSkinTone(SkinTone::Light);
    AutocompleteViewModel model(&choices);
    model.update(results(3), QStringLiteral("t"));
    auto* rows = qobject_cast<ResultListModel*>(model.resultsModel());
    ASSERT_NE(rows, nullptr);
    const int replacementRole = rows->roleNames().key("replacement");
    EXPECT_EQ(rows->data(rows->index(0), replacementRole), QStringLiteral("👍🏻"));
    EXPECT_EQ(rows->data(rows->index(1), replacementRole), kShrug.replacement);
    EXPECT_EQ(model.offeredReplacement(0), QStringLiteral("👍🏻"));
    EXPECT_EQ(model.results()[0].replacement, kThumbsUp.replacement) << "the entry itself stays as it is";

    // The same results after a pick: the row is redrawn with the new tone.
    int redrawn = 0;
    QObject::connect(
        rows, &ResultListModel::dataChanged, [&](const QModelIndex& first) { redrawn += first.row() == 0; });
    preferences.setPickedSkinTone(kThumbsUp.replacement, SkinTone::Dark);
    model.update(results(3), QStringLiteral("th"));
    EXPECT_EQ(rows->data(rows->index(0), replacementRole), QStringLiteral("👍🏿"));
    EXPECT_EQ(redrawn, 1);

    model.enterSkinToneMode(kThumbsUp);
    EXPECT_EQ(model.skinToneVariants().value(0), QStringLiteral("👍🏿"));
    EXPECT_EQ(model.selectedSkinToneVariantOf(kThumbsUp), QStringLiteral("👍🏿"));
    EXPECT_EQ(model.selectedSkinToneVariantOf(kShrug), std::nullopt) << "the row belongs to another entry";
    model.reset();
    EXPECT_EQ(model.offeredReplacement(0), QString());
}

} // namespace
} // namespace quorvel
