#pragma once

#include "data/Snippet.h"

#include <QAbstractListModel>
#include <QList>

namespace quorvel {

// The popup's result rows as a list model views can bind to. It holds a copy of the
// results the view model was given, with each row's skin-tone eligibility worked out once.
//
// New results never reset the model: rows that stay are moved into place and updated,
// the others removed or inserted, so a view keeps the delegates of the rows that stay
// and builds only what is new.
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
    };

    explicit ResultListModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(m_snippets.size()); }
    const QList<Snippet>& snippets() const { return m_snippets; }
    bool supportsSkinToneAt(int row) const;
    void setSnippets(const QList<Snippet>& snippets);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void removeRowsMissingFrom(const QList<Snippet>& snippets);
    void removeRowRange(int first, int last);
    // Brings the snippet to `row`: the row already there, a later row moved up, or a new one.
    void placeRow(int row, const Snippet& snippet);
    void updateRow(int row, const Snippet& snippet);
    int indexOf(const QString& id, int from) const;

    QList<Snippet> m_snippets;
    QList<bool> m_supportsSkinTone;
};

} // namespace quorvel
