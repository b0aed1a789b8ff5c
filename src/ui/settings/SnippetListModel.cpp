#include "SnippetListModel.h"

#include "TriggerCharacterSetting.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvel {

namespace {

bool hasRepeatedIds(const SnippetColumns& snippets)
{
    QSet<QString> seen;
    seen.reserve(snippets.size());
    for (qsizetype i = 0; i < snippets.size(); ++i) {
        const QString id = snippets.id(i);
        if (seen.contains(id))
            return true;
        seen.insert(id);
    }
    return false;
}

QSet<QString> idsOf(const SnippetColumns& snippets)
{
    QSet<QString> ids;
    ids.reserve(snippets.size());
    for (qsizetype i = 0; i < snippets.size(); ++i)
        ids.insert(snippets.id(i));
    return ids;
}

} // namespace

SnippetListModel::SnippetListModel(TriggerCharacterSetting& trigger, QObject* parent)
    : QAbstractListModel(parent)
    , m_trigger(trigger)
{
    connect(&m_trigger, &TriggerCharacterSetting::changed, this, [this] {
        if (!m_rows.empty())
            emit dataChanged(index(0), index(rows() - 1), { TriggerRole });
    });
}

void SnippetListModel::setSnippets(const SnippetColumns& snippets)
{
    m_incoming = snippets;
    if (!changeInOnePlace())
        diff();
    // The same rows by now, each one the new list's or equal to it: shown from the new list.
    show(snippets);
    m_incoming = SnippetColumns();
}

void SnippetListModel::show(const SnippetColumns& snippets)
{
    m_shown = snippets;
    m_rows.resize(static_cast<size_t>(m_shown.size()));
    for (size_t row = 0; row < m_rows.size(); ++row)
        m_rows[row] = Source { static_cast<uint32_t>(row), false };
}

bool SnippetListModel::sameId(int row, int nextRow) const
{
    const Source& source = m_rows[size_t(row)];
    return listOf(source).sameId(source.row, m_incoming, nextRow);
}

bool SnippetListModel::sameSnippet(int row, int nextRow) const
{
    const Source& source = m_rows[size_t(row)];
    return listOf(source).sameRow(source.row, m_incoming, nextRow);
}

void SnippetListModel::insertIncoming(int row, int nextRow, int count)
{
    std::vector<Source> added;
    added.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        added.push_back(Source { static_cast<uint32_t>(nextRow + i), true });
    m_rows.insert(m_rows.begin() + row, added.begin(), added.end());
}

// An edit, an addition, a deletion or an import: the rows before and after the change keep
// their ids in place, and between them rows only came or only went. Found by walking in
// from both ends, without a look-up of every id.
bool SnippetListModel::changeInOnePlace()
{
    const int nextRows = static_cast<int>(m_incoming.size());
    const int shorter = std::min(rows(), nextRows);
    int head = 0;
    while (head < shorter && sameId(head, head))
        ++head;
    int tail = 0;
    while (tail < shorter - head && sameId(rows() - 1 - tail, nextRows - 1 - tail))
        ++tail;
    const int gone = rows() - head - tail;
    const int came = nextRows - head - tail;
    if (gone > 0 && came > 0)
        return false;
    if (gone > 0) {
        beginRemoveRows(QModelIndex(), head, head + gone - 1);
        m_rows.erase(m_rows.begin() + head, m_rows.begin() + head + gone);
        endRemoveRows();
    } else if (came > 0) {
        beginInsertRows(QModelIndex(), head, head + came - 1);
        insertIncoming(head, head, came);
        endInsertRows();
    }
    updateChangedRows();
    return true;
}

// The rows hold the next list's ids in its order: those whose fields changed are redrawn.
void SnippetListModel::updateChangedRows()
{
    for (int row = 0; row < rows(); ++row) {
        if (sameSnippet(row, row))
            continue;
        m_rows[size_t(row)] = Source { static_cast<uint32_t>(row), true };
        emit dataChanged(index(row), index(row));
    }
}

void SnippetListModel::diff()
{
    if (hasRepeatedIds(m_shown) || hasRepeatedIds(m_incoming)) {
        reset();
        return;
    }
    removeMissing();
    if (!moveIntoOrder()) {
        reset();
        return;
    }
    insertAndUpdate();
}

// Each run of rows whose snippet is gone, from the end so that the rows before keep their places.
void SnippetListModel::removeMissing()
{
    const QSet<QString> kept = idsOf(m_incoming);
    for (int last = rows() - 1; last >= 0; --last) {
        if (kept.contains(idAt(last)))
            continue;
        int first = last;
        while (first > 0 && !kept.contains(idAt(first - 1)))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

// The rows left are all in the next list; each that stands out of its order is moved, the
// moves planned first, so that a list with too many is taken anew without any.
bool SnippetListModel::moveIntoOrder()
{
    QStringList current;
    current.reserve(rows());
    for (int row = 0; row < rows(); ++row)
        current.append(idAt(row));
    const QSet<QString> present(current.cbegin(), current.cend());
    QStringList order;
    order.reserve(rows());
    for (qsizetype i = 0; i < m_incoming.size(); ++i) {
        const QString id = m_incoming.id(i);
        if (present.contains(id))
            order.append(id);
    }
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
        std::rotate(m_rows.begin() + to, m_rows.begin() + from, m_rows.begin() + from + 1);
        endMoveRows();
    }
    return true;
}

// The rows are now the next list's known snippets in its order: the new ones go in between,
// and a known one whose fields changed is updated in place.
void SnippetListModel::insertAndUpdate()
{
    const int nextRows = static_cast<int>(m_incoming.size());
    for (int row = 0; row < nextRows; ++row) {
        if (row < rows() && sameId(row, row)) {
            if (!sameSnippet(row, row)) {
                m_rows[size_t(row)] = Source { static_cast<uint32_t>(row), true };
                emit dataChanged(index(row), index(row));
            }
            continue;
        }
        // Up to the known snippet that stands here now, or to the end.
        const bool known = row < rows();
        int end = row + 1;
        while (end < nextRows && !(known && sameId(row, end)))
            ++end;
        beginInsertRows(QModelIndex(), row, end - 1);
        insertIncoming(row, row, end - row);
        endInsertRows();
        row = end - 1;
    }
}

void SnippetListModel::reset()
{
    beginResetModel();
    show(m_incoming);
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
    const Snippet snippet = snippetAt(index.row());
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
