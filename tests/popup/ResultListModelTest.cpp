#include "popup/ResultListModel.h"

#include "popup/PopupFixtures.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Rows named by trigger: "abc" is the results a, b, c.
QList<Snippet> rowsOf(const QString& triggers)
{
    QList<Snippet> list;
    for (const QChar trigger : triggers)
        list.append(test::popupSnippet(QString(trigger), QStringLiteral("(o_%1)").arg(trigger)));
    return list;
}

QString triggersIn(const ResultListModel& model)
{
    QString triggers;
    for (int row = 0; row < model.rowCount(); ++row)
        triggers += model.data(model.index(row), ResultListModel::TriggerRole).toString();
    return triggers;
}

TEST(ResultListModel, NewResultsMoveInsertAndRemoveRowsWithoutAReset)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        { "", "abcdefgh" }, // the popup opens
        { "abcdefgh", "abc" }, // a letter narrows the results
        { "abc", "cab" }, // the ranking changes
        { "abcd", "xbyd" }, // some stay, some are new
        { "abc", "xyz" }, // none stays
        { "abcdefgh", "hgfedcba" },
        { "abc", "" }, // the popup closes
        { "aab", "ab" }, // an id twice in the old results
        { "ab", "aab" },
    };
    for (const Case& c : cases) {
        ResultListModel model;
        model.setSnippets(rowsOf(QString::fromUtf8(c.before)));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Rows that stay keep their identity: a view's delegate for them lives on.
        std::vector<std::pair<QPersistentModelIndex, QString>> kept;
        for (int row = 0; row < model.rowCount(); ++row)
            kept.emplace_back(QPersistentModelIndex(model.index(row)),
                model.data(model.index(row), ResultListModel::TriggerRole).toString());

        model.setSnippets(rowsOf(QString::fromUtf8(c.after)));
        EXPECT_EQ(triggersIn(model), QString::fromUtf8(c.after)) << c.before << " -> " << c.after;
        EXPECT_EQ(resets.count(), 0) << c.before << " -> " << c.after;
        const QString before = QString::fromUtf8(c.before);
        const QString after = QString::fromUtf8(c.after);
        for (const auto& [index, trigger] : kept) {
            if (after.contains(trigger) && before.count(trigger) == 1) {
                EXPECT_TRUE(index.isValid()) << trigger.toStdString() << " lost its row in " << c.before;
            }
            if (index.isValid()) {
                EXPECT_EQ(index.data(ResultListModel::TriggerRole).toString(), trigger) << c.before << " -> " << c.after;
            }
        }
        EXPECT_EQ(model.count(), model.rowCount());
    }
}

TEST(ResultListModel, AnEditedEntryUpdatesItsRowInPlace)
{
    ResultListModel model;
    QList<Snippet> results = rowsOf(QStringLiteral("ab"));
    model.setSnippets(results);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    model.setSnippets(results); // the same results again: nothing to tell
    EXPECT_EQ(changed.count() + inserted.count() + removed.count(), 0);

    results[1].name = QStringLiteral("renamed");
    results[1].replacement = QStringLiteral("\U0001F44D"); // now takes a skin tone
    model.setSnippets(results);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.data(model.index(1), ResultListModel::NameRole), "renamed");
    EXPECT_TRUE(model.supportsSkinToneAt(1));
    EXPECT_FALSE(model.supportsSkinToneAt(0));
    EXPECT_EQ(inserted.count() + removed.count(), 0);
}

} // namespace
} // namespace quorvel
