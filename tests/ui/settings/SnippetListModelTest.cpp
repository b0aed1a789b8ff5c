#include "ui/settings/SnippetListModel.h"

#include "platform/fake/FakeUserDefaults.h"
#include "support/CaseName.h"
#include "ui/settings/TriggerCharacterSetting.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// A snippet named by one letter; a trailing "'" is the same snippet (same id) edited.
Snippet snippet(const QString& key)
{
    const QString id = key.left(1);
    return Snippet { id, QStringLiteral("name ") + key, QStringLiteral("t") + id, QStringLiteral("text ") + key, {},
        QStringLiteral("Custom"), false };
}

QList<Snippet> snippets(const QString& keys)
{
    QList<Snippet> list;
    for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts))
        list.append(snippet(key));
    return list;
}

QList<Snippet> numbered(int count, bool reversed)
{
    QList<Snippet> list;
    for (int i = 0; i < count; ++i) {
        const QString id = QString::number(reversed ? count - 1 - i : i);
        list.append(Snippet { id, id, id, id, {}, QStringLiteral("Custom"), false });
    }
    return list;
}

// What a view was told, one word a signal: "insert", "remove", "move", "data", "reset".
struct Notices {
    explicit Notices(const SnippetListModel& model)
    {
        const auto add = [this](const char* word) { return [this, word] { words.append(QString::fromUtf8(word)); }; };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, add("insert"));
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, add("remove"));
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, add("move"));
        QObject::connect(&model, &QAbstractItemModel::dataChanged, add("data"));
        QObject::connect(&model, &QAbstractItemModel::modelReset, add("reset"));
    }
    QStringList words;
};

struct ListChange {
    const char* name;
    QList<Snippet> before;
    QList<Snippet> after;
    QStringList notices; // in order
};

class SnippetListModelTest : public testing::TestWithParam<ListChange> { };

// Every change leaves the rows the new list holds; the view is told only what changed, and
// the tester checks that each notice agrees with the rows.
TEST_P(SnippetListModelTest, ChangesOnlyTheRowsThatDiffer)
{
    fake::FakeUserDefaults defaults;
    TriggerCharacterSetting trigger(defaults);
    SnippetListModel model(trigger);
    model.setSnippets(SnippetColumns::of(GetParam().before));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Notices notices(model);
    model.setSnippets(SnippetColumns::of(GetParam().after));
    EXPECT_EQ(model.snippets(), GetParam().after);
    ASSERT_EQ(model.rowCount(), GetParam().after.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        const Snippet& expected = GetParam().after[row];
        EXPECT_EQ(model.data(model.index(row), SnippetListModel::SnippetIdRole), expected.id);
        EXPECT_EQ(model.data(model.index(row), SnippetListModel::NameRole), expected.name);
        EXPECT_EQ(model.data(model.index(row), SnippetListModel::ReplacementRole), expected.replacement);
        EXPECT_EQ(
            model.data(model.index(row), SnippetListModel::TriggerRole).toString(), u':' + expected.trigger + u':');
    }
    EXPECT_EQ(notices.words, GetParam().notices);
}

INSTANTIATE_TEST_SUITE_P(Lists, SnippetListModelTest,
    testing::Values(ListChange { "AddedAtTheEnd", snippets("a b"), snippets("a b c"), { "insert" } },
        ListChange { "ImportedSeveral", snippets("a"), snippets("a b c d"), { "insert" } },
        ListChange { "FirstOnes", {}, snippets("a b"), { "insert" } },
        ListChange { "Edited", snippets("a b c"), snippets("a b' c"), { "data" } },
        ListChange { "DeletedInTheMiddle", snippets("a b c"), snippets("a c"), { "remove" } },
        ListChange { "LastDeleted", snippets("a"), {}, { "remove" } },
        ListChange { "Unchanged", snippets("a b"), snippets("a b"), {} },
        // A file from another machine: one gone, one moved and edited, one new.
        ListChange { "Reloaded", snippets("a b c d"), snippets("d' a e c"), { "remove", "move", "data", "insert" } },
        ListChange { "ReorderedEverywhere", numbered(200, false), numbered(200, true), { "reset" } },
        // A file from outside may repeat an id: rows then go by place, or are taken anew.
        ListChange { "RepeatedIdAdded", snippets("a b"), snippets("a b b'"), { "insert" } },
        ListChange { "RepeatedIdsReordered", snippets("a b c"), snippets("c a a'"), { "reset" } }),
    test::caseName<ListChange>);

TEST(SnippetListModelTriggerTest, ANewTriggerCharacterRedrawsOnlyTheTriggers)
{
    fake::FakeUserDefaults defaults;
    TriggerCharacterSetting trigger(defaults);
    SnippetListModel model(trigger);
    model.setSnippets(SnippetColumns::of(snippets("a b")));
    QList<int> roles;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& first, const QModelIndex& last, const QList<int>& changed) {
            EXPECT_EQ(first.row(), 0);
            EXPECT_EQ(last.row(), 1);
            roles = changed;
        });
    trigger.store(QStringLiteral(";"));
    EXPECT_EQ(roles, QList<int> { SnippetListModel::TriggerRole });
    EXPECT_EQ(model.data(model.index(1), SnippetListModel::TriggerRole).toString(), u";tb;");
}

} // namespace
} // namespace quorvel
