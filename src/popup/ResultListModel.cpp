#include "ResultListModel.h"

#include "data/SkinTones.h"

#include <algorithm>

namespace quorvel {

ResultListModel::ResultListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

bool ResultListModel::supportsSkinToneAt(int row) const
{
    return row >= 0 && row < count() && m_supportsSkinTone[row];
}

void ResultListModel::setSnippets(const QList<Snippet>& snippets, const QStringList& offered)
{
    const int before = m_count;
    const int existing = rows();
    const int shared = std::min(existing, static_cast<int>(snippets.size()));
    m_results = snippets;
    m_count = static_cast<int>(snippets.size());
    for (int row = 0; row < shared; ++row)
        setRow(row, snippets[row], offered.value(row, snippets[row].replacement));
    appendRows(snippets, offered, existing);
    // Rows that went from shown to spare, or back, keep their entry: only "shown" changes.
    const int first = std::min(before, m_count);
    const int last = std::min(std::max(before, m_count), existing) - 1;
    if (first <= last)
        emit dataChanged(index(first), index(last), { ShownRole });
    if (m_count != before)
        emit countChanged();
}

void ResultListModel::setRow(int row, const Snippet& snippet, const QString& offered)
{
    if (m_rows[row] == snippet && m_offered[row] == offered)
        return;
    if (m_rows[row].replacement != snippet.replacement)
        m_supportsSkinTone[row] = supportsSkinTone(snippet.replacement);
    m_rows[row] = snippet;
    m_offered[row] = offered;
    emit dataChanged(index(row), index(row));
}

void ResultListModel::appendRows(const QList<Snippet>& snippets, const QStringList& offered, int from)
{
    if (from >= snippets.size())
        return;
    beginInsertRows(QModelIndex(), from, static_cast<int>(snippets.size()) - 1);
    for (qsizetype row = from; row < snippets.size(); ++row) {
        m_rows.append(snippets[row]);
        m_supportsSkinTone.append(supportsSkinTone(snippets[row].replacement));
        m_offered.append(offered.value(row, snippets[row].replacement));
    }
    endInsertRows();
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows();
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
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
        return snippet.trigger;
    case ReplacementRole:
        return m_offered[index.row()];
    case SupportsSkinToneRole:
        return bool(m_supportsSkinTone[index.row()]);
    case ShownRole:
        return index.row() < m_count;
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
        { ShownRole, "shown" },
    };
}

} // namespace quorvel
