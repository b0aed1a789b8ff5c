#include "ResultListModel.h"

#include "data/SkinTones.h"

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
    beginResetModel();
    m_snippets = snippets;
    m_supportsSkinTone.clear();
    m_supportsSkinTone.reserve(snippets.size());
    for (const Snippet& snippet : snippets)
        m_supportsSkinTone.append(supportsSkinTone(snippet.replacement));
    endResetModel();
    emit countChanged();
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
