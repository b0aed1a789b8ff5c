#pragma once

#include "data/Snippet.h"

#include <QAbstractListModel>
#include <QList>

namespace quorvel {

class TriggerCharacterSetting;

// The Snippets tab's list: one row per user snippet, in store order. A new list from the
// store changes only the rows that differ: removed, moved, inserted, or given new data, so
// that the view keeps its delegates and its place; only a list with repeated ids, or one
// reordered in many places, is taken anew.
class SnippetListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // "id" is a reserved word in QML delegates, hence "snippetId".
    enum Role {
        SnippetIdRole = Qt::UserRole + 1,
        NameRole,
        TriggerRole, // wrapped in the trigger character: ":shrug:"
        ReplacementRole,
    };
    // More moves than this and the list is taken anew: cheaper for the view than the moves.
    static constexpr int MaxMoves = 64;

    SnippetListModel(TriggerCharacterSetting& trigger, QObject* parent = nullptr);

    const QList<Snippet>& snippets() const { return m_rows; }
    void setSnippets(const QList<Snippet>& snippets);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int rows() const { return static_cast<int>(m_rows.size()); }
    bool changeInOnePlace(const QList<Snippet>& next);
    void updateChangedRows(const QList<Snippet>& next);
    void diff(const QList<Snippet>& next);
    void removeMissing(const QList<Snippet>& next);
    bool moveIntoOrder(const QList<Snippet>& next);
    void insertAndUpdate(const QList<Snippet>& next);
    void reset(const QList<Snippet>& next);

    TriggerCharacterSetting& m_trigger;
    QList<Snippet> m_rows;
};

} // namespace quorvel
