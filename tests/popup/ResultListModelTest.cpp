#include "popup/ResultListModel.h"

#include "popup/PopupFixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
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

// The triggers of the shown rows, and checks that the spare rows after them are hidden.
QString shownTriggers(const ResultListModel& model)
{
    QString triggers;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        if (index.data(ResultListModel::ShownRole).toBool())
            triggers += index.data(ResultListModel::TriggerRole).toString();
        else
            EXPECT_GE(row, model.count()) << "a spare row among the results";
    }
    return triggers;
}

TEST(ResultListModel, NewResultsUpdateTheRowsAndKeepThemAsSpares)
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
        { "abc", "" }, // the popup closes
        { "abc", "abcde" }, // more results than ever: rows are added
        { "aab", "ab" }, // an id twice
    };
    for (const Case& c : cases) {
        ResultListModel model;
        model.setSnippets(rowsOf(QString::fromUtf8(c.before)));
        const int rowsBefore = model.rowCount();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

        model.setSnippets(rowsOf(QString::fromUtf8(c.after)));
        EXPECT_EQ(shownTriggers(model), QString::fromUtf8(c.after)) << c.before << " -> " << c.after;
        EXPECT_EQ(model.count(), static_cast<int>(std::strlen(c.after)));
        EXPECT_EQ(model.rowCount(), std::max(rowsBefore, model.count())) << "rows are only ever added";
        EXPECT_EQ(resets.count() + removed.count() + moved.count(), 0) << c.before << " -> " << c.after;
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
