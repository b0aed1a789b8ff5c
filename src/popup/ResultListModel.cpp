#include "ResultListModel.h"

#include "data/SkinTones.h"

#include <QSet>

namespace quorvel {

ResultListModel::ResultListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

bool ResultListModel::supportsSkinToneAt(int row) const
{
    return row >= 0 && row < count() && m_supportsSkinTone[row];
}

void ResultListModel::setSnippets(const QList<Snippet>& snippets)
{
    const int before = count();
    removeRowsMissingFrom(snippets);
    for (int row = 0; row < snippets.size(); ++row)
        placeRow(row, snippets[row]);
    // Left over only when the old results held an id twice.
    if (count() > snippets.size())
        removeRowRange(static_cast<int>(snippets.size()), count() - 1);
    if (count() != before)
        emit countChanged();
}

void ResultListModel::removeRowsMissingFrom(const QList<Snippet>& snippets)
{
    QSet<QString> wanted;
    for (const Snippet& snippet : snippets)
        wanted.insert(snippet.id);
    // From the end, a run of unwanted rows at a time, so the rows before keep their positions.
    int row = count() - 1;
    while (row >= 0) {
        if (wanted.contains(m_snippets[row].id)) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && !wanted.contains(m_snippets[row - 1].id))
            --row;
        removeRowRange(row, last);
        --row;
    }
}

void ResultListModel::removeRowRange(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
    m_snippets.remove(first, last - first + 1);
    m_supportsSkinTone.remove(first, last - first + 1);
    endRemoveRows();
}

void ResultListModel::placeRow(int row, const Snippet& snippet)
{
    if (row < count() && m_snippets[row].id == snippet.id) {
        updateRow(row, snippet);
        return;
    }
    const int from = indexOf(snippet.id, row + 1);
    if (from >= 0) {
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), row);
        m_snippets.move(from, row);
        m_supportsSkinTone.move(from, row);
        endMoveRows();
        updateRow(row, snippet);
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    m_snippets.insert(row, snippet);
    m_supportsSkinTone.insert(row, supportsSkinTone(snippet.replacement));
    endInsertRows();
}

// An entry edited in the settings keeps its id: its row stays and shows the new fields.
void ResultListModel::updateRow(int row, const Snippet& snippet)
{
    if (m_snippets[row] == snippet)
        return;
    if (m_snippets[row].replacement != snippet.replacement)
        m_supportsSkinTone[row] = supportsSkinTone(snippet.replacement);
    m_snippets[row] = snippet;
    emit dataChanged(index(row), index(row));
}

int ResultListModel::indexOf(const QString& id, int from) const
{
    for (int row = from; row < count(); ++row)
        if (m_snippets[row].id == id)
            return row;
    return -1;
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Snippet& snippet = m_snippets[index.row()];
    switch (role) {
    case SnippetIdRole:
        return snippet.id;
    case NameRole:
        return snippet.name;
    case TriggerRole:
        return snippet.trigger;
    case ReplacementRole:
        return snippet.replacement;
    case SupportsSkinToneRole:
        return bool(m_supportsSkinTone[index.row()]);
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultListModel::roleNames() const
{
    return {
        { SnippetIdRole, "snippetId" },
        { NameRole, "name" },
        { TriggerRole, "trigger" },
        { ReplacementRole, "replacement" },
        { SupportsSkinToneRole, "supportsSkinTone" },
    };
}

} // namespace quorvel
