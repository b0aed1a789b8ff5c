#include "SnippetListModel.h"

#include "TriggerCharacterSetting.h"

#include <QHash>
#include <QSet>

namespace quorvel {

namespace {

bool hasRepeatedIds(const QList<Snippet>& snippets)
{
    QSet<QString> seen;
    seen.reserve(snippets.size());
    for (const Snippet& snippet : snippets) {
        if (seen.contains(snippet.id))
            return true;
        seen.insert(snippet.id);
    }
    return false;
}

QSet<QString> idsOf(const QList<Snippet>& snippets)
{
    QSet<QString> ids;
    ids.reserve(snippets.size());
    for (const Snippet& snippet : snippets)
        ids.insert(snippet.id);
    return ids;
}

} // namespace

SnippetListModel::SnippetListModel(TriggerCharacterSetting& trigger, QObject* parent)
    : QAbstractListModel(parent)
    , m_trigger(trigger)
{
    connect(&m_trigger, &TriggerCharacterSetting::changed, this, [this] {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(rows() - 1), { TriggerRole });
    });
}

void SnippetListModel::setSnippets(const QList<Snippet>& snippets)
{
    if (!changeInOnePlace(snippets))
        diff(snippets);
    m_rows = snippets; // the same rows by now: share the store's list rather than keep a copy
}

// An edit, an addition, a deletion or an import: the rows before and after the change keep
// their ids in place, and between them rows only came or only went. Found by walking in
// from both ends, without a look-up of every id.
bool SnippetListModel::changeInOnePlace(const QList<Snippet>& next)
{
    const int nextRows = static_cast<int>(next.size());
    const int shorter = std::min(rows(), nextRows);
    int head = 0;
    while (head < shorter && m_rows[head].id == next[head].id)
        ++head;
    int tail = 0;
    while (tail < shorter - head && m_rows[rows() - 1 - tail].id == next[nextRows - 1 - tail].id)
        ++tail;
    const int gone = rows() - head - tail;
    const int came = nextRows - head - tail;
    if (gone > 0 && came > 0)
        return false;
    if (gone > 0) {
        beginRemoveRows(QModelIndex(), head, head + gone - 1);
        m_rows.remove(head, gone);
        endRemoveRows();
    } else if (came > 0) {
        beginInsertRows(QModelIndex(), head, head + came - 1);
        m_rows.insert(head, came, Snippet {});
        std::copy(next.cbegin() + head, next.cbegin() + head + came, m_rows.begin() + head);
        endInsertRows();
    }
    updateChangedRows(next);
    return true;
}

// The rows hold the next list's ids in its order: those whose fields changed are redrawn.
void SnippetListModel::updateChangedRows(const QList<Snippet>& next)
{
    for (int row = 0; row < rows(); ++row) {
        if (m_rows[row] == next[row])
            continue;
        m_rows[row] = next[row];
        emit dataChanged(index(row), index(row));
    }
}

void SnippetListModel::diff(const QList<Snippet>& snippets)
{
    if (hasRepeatedIds(m_rows) || hasRepeatedIds(snippets)) {
        reset(snippets);
        return;
    }
    removeMissing(snippets);
    if (!moveIntoOrder(snippets)) {
        reset(snippets);
        return;
    }
    insertAndUpdate(snippets);
}

// Each run of rows whose snippet is gone, from the end so that the rows before keep their places.
void SnippetListModel::removeMissing(const QList<Snippet>& next)
{
    const QSet<QString> kept = idsOf(next);
    for (int last = rows() - 1; last >= 0; --last) {
        if (kept.contains(m_rows[last].id))
            continue;
        int first = last;
        while (first > 0 && !kept.contains(m_rows[first - 1].id))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
}

// The rows left are all in the next list; each that stands out of its order is moved, the
// moves planned first, so that a list with too many is taken anew without any.
bool SnippetListModel::moveIntoOrder(const QList<Snippet>& next)
{
    const QSet<QString> present = idsOf(m_rows);
    QStringList order;
    order.reserve(m_rows.size());
    for (const Snippet& snippet : next) {
        if (present.contains(snippet.id))
            order.append(snippet.id);
    }
    QStringList current;
    current.reserve(m_rows.size());
    for (const Snippet& snippet : m_rows)
        current.append(snippet.id);
    QList<std::pair<int, int>> moves;
    for (int row = 0; row < static_cast<int>(current.size()); ++row) {
        if (current[row] == order[row])
            continue;
        if (moves.size() == MaxMoves)
            return false;
        const int from = static_cast<int>(current.indexOf(order[row], row + 1));
        current.move(from, row);
        moves.append({ from, row });
    }
    for (const auto& [from, to] : moves) {
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
        m_rows.move(from, to);
        endMoveRows();
    }
    return true;
}

// The rows are now the next list's known snippets in its order: the new ones go in between,
// and a known one whose fields changed is updated in place.
void SnippetListModel::insertAndUpdate(const QList<Snippet>& next)
{
    for (int row = 0; row < static_cast<int>(next.size()); ++row) {
        if (row < rows() && m_rows[row].id == next[row].id) {
            if (!(m_rows[row] == next[row])) {
                m_rows[row] = next[row];
                emit dataChanged(index(row), index(row));
            }
            continue;
        }
        // Up to the known snippet that stands here now, or to the end.
        const bool known = row < rows();
        int end = row + 1;
        while (end < static_cast<int>(next.size()) && !(known && next[end].id == m_rows[row].id))
            ++end;
        beginInsertRows(QModelIndex(), row, end - 1);
        for (int added = row; added < end; ++added)
            m_rows.insert(added, next[added]);
        endInsertRows();
        row = end - 1;
    }
}

void SnippetListModel::reset(const QList<Snippet>& next)
{
    beginResetModel();
    m_rows = next;
    endResetModel();
}

int SnippetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows();
}

QVariant SnippetListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows())
        return {};
    const Snippet& snippet = m_rows[index.row()];
    switch (role) {
    case SnippetIdRole:
        return snippet.id;
    case NameRole:
        return snippet.name;
    case TriggerRole:
        return m_trigger.wrap(snippet.trigger);
    case ReplacementRole:
        return snippet.replacement;
    default:
        return {};
    }
}

QHash<int, QByteArray> SnippetListModel::roleNames() const
{
    return {
        { SnippetIdRole, "snippetId" },
        { NameRole, "name" },
        { TriggerRole, "trigger" },
        { ReplacementRole, "replacement" },
    };
}

} // namespace quorvel
