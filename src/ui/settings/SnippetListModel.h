#pragma once

#include "data/SnippetColumns.h"

#include <QAbstractListModel>
#include <QList>

#include <cstdint>
#include <vector>

namespace quorvel {

class TriggerCharacterSetting;

// The Snippets tab's list: one row per user snippet, in store order. A new list from the
// store changes only the rows that differ: removed, moved, inserted, or given new data, so
// that the view keeps its delegates and its place; only a list with repeated ids, or one
// reordered in many places, is taken anew. It shares the store's compact list and makes a
// row's snippet only when the view asks for it.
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

    const SnippetColumns& snippets() const { return m_shown; }
    void setSnippets(const SnippetColumns& snippets);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Where a row's snippet is: in the list shown, or, while a new one is taken in step by
    // step, in that one.
    struct Source {
        uint32_t row = 0;
        bool incoming = false;
    };

    // All rows from this list, in its order.
    void show(const SnippetColumns& snippets);
    int rows() const { return static_cast<int>(m_rows.size()); }
    const SnippetColumns& listOf(const Source& source) const { return source.incoming ? m_incoming : m_shown; }
    Snippet snippetAt(int row) const { return listOf(m_rows[size_t(row)]).at(m_rows[size_t(row)].row); }
    QString idAt(int row) const { return listOf(m_rows[size_t(row)]).id(m_rows[size_t(row)].row); }
    // Whether the row holds the incoming list's snippet of that row: by id, or whole.
    bool sameId(int row, int nextRow) const;
    bool sameSnippet(int row, int nextRow) const;
    void insertIncoming(int row, int nextRow, int count);
    bool changeInOnePlace();
    void updateChangedRows();
    void diff();
    void removeMissing();
    bool moveIntoOrder();
    void insertAndUpdate();
    void reset();

    TriggerCharacterSetting& m_trigger;
    SnippetColumns m_shown;
    SnippetColumns m_incoming; // during setSnippets
    std::vector<Source> m_rows;
};

} // namespace quorvel
