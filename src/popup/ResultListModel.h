#pragma once

#include "data/Snippet.h"

#include <QAbstractListModel>
#include <QList>

namespace quorvel {

// The popup's result rows as a list model views can bind to. It holds a copy of the
// results the view model was given, with each row's skin-tone eligibility worked out once.
// A row's "replacement" is the text as offered: an emoji in the tone Return would insert.
//
// Rows are places in the list, and a row once made is kept: new results update the rows
// whose entry changed, rows beyond the results stay as spares that a view hides (the
// "shown" role), and a row is inserted only when there are more results than ever before.
// The model is never reset and no row is removed, so a view builds its delegates once and
// a keystroke, or the next popup, only gives them new texts.
class ResultListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // "id" is a reserved word in QML delegates, hence "snippetId".
    enum Role {
        SnippetIdRole = Qt::UserRole + 1,
        NameRole,
        TriggerRole,
        ReplacementRole,
        SupportsSkinToneRole,
        ShownRole, // false for a spare row beyond the results
    };

    explicit ResultListModel(QObject* parent = nullptr);

    // The number of results; rowCount() counts the spare rows too.
    int count() const { return m_count; }
    const QList<Snippet>& snippets() const { return m_results; }
    bool supportsSkinToneAt(int row) const;
    // The replacement the row shows and Return inserts.
    QString offeredAt(int row) const { return row < m_count ? m_offered.value(row) : QString(); }
    // `offered` holds each result's replacement as offered; a result beyond it is offered as it is.
    void setSnippets(const QList<Snippet>& snippets, const QStringList& offered = {});

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    int rows() const { return static_cast<int>(m_rows.size()); }
    void setRow(int row, const Snippet& snippet, const QString& offered);
    void appendRows(const QList<Snippet>& snippets, const QStringList& offered, int from);

    QList<Snippet> m_results;
    // Every row made so far: the results first, then the spares with what they last showed.
    QList<Snippet> m_rows;
    QList<bool> m_supportsSkinTone;
    QStringList m_offered;
    int m_count = 0;
};

} // namespace quorvel
