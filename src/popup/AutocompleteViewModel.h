#pragma once

#include "data/Snippet.h"
#include "popup/ResultListModel.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace quorvel {

class SkinToneChoices;

// Everything the popup shows and the keyboard can change in it: the query, the ranked
// results, the selected row and the skin-tone row of an emoji that takes a tone. It knows
// nothing of windows, keys or insertion. Every assignment to a property notifies, also
// when the new value equals the old one, so views redraw exactly when the model is written.
//
// An emoji that takes a tone is offered in the tone the skin-tone choices give it: its row
// shows that form and its skin-tone row starts with it. Without choices every entry is
// offered as it is.
//
// Invariant kept by the operations: outside skin-tone mode the variants are empty, the
// variant index is 0 and there is no base snippet (a direct write of
// skinToneSelectedIndex, which a cell click makes, is the one exception).
// Not final: QML registers it as a type of the popup module, which derives from any type it
// could construct.
class AutocompleteViewModel : public QObject {
    Q_OBJECT
    // The results as a list model, always the same one: new results change its rows in place.
    Q_PROPERTY(QObject* results READ resultsModel CONSTANT)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // Opened by the picker key: the query is typed apart from the field, without a trigger.
    Q_PROPERTY(bool picking READ isPicking NOTIFY pickingChanged)
    Q_PROPERTY(bool skinToneMode READ skinToneMode NOTIFY skinToneModeChanged)
    Q_PROPERTY(QStringList skinToneVariants READ skinToneVariants NOTIFY skinToneVariantsChanged)
    Q_PROPERTY(int skinToneSelectedIndex READ skinToneSelectedIndex WRITE setSkinToneSelectedIndex NOTIFY
            skinToneSelectedIndexChanged)
    // The base snippet as a map (snippetId, name, trigger, replacement); empty when none.
    Q_PROPERTY(QVariantMap skinToneBaseSnippet READ skinToneBaseSnippetData NOTIFY skinToneBaseSnippetChanged)
    // Whether the selected row holds an emoji that takes a tone (the footer's tone hint).
    Q_PROPERTY(bool selectedSupportsSkinTone READ selectedSupportsSkinTone NOTIFY selectedSupportsSkinToneChanged)

public:
    explicit AutocompleteViewModel(const SkinToneChoices* skinTones = nullptr, QObject* parent = nullptr);

    // Called with the clicked row's snippet; set once by the owner. Not observable.
    std::function<void(const Snippet&)> onItemSelected;

    const QList<Snippet>& results() const { return m_results.snippets(); }
    // The result's replacement as its row shows it; empty outside the results.
    QString offeredReplacement(int row) const { return m_results.offeredAt(row); }
    int resultCount() const { return m_results.count(); }
    int selectedIndex() const { return m_selectedIndex; }
    const QString& query() const { return m_query; }
    bool isPicking() const { return m_picking; }
    // Kept until reset.
    void setPicking(bool picking);
    bool skinToneMode() const { return m_skinToneMode; }
    const QStringList& skinToneVariants() const { return m_skinToneVariants; }
    int skinToneSelectedIndex() const { return m_skinToneSelectedIndex; }
    const std::optional<Snippet>& skinToneBaseSnippet() const { return m_skinToneBaseSnippet; }
    // A cell click highlights the cell; it does not insert.
    void setSkinToneSelectedIndex(int index);

    void update(const QList<Snippet>& results, const QString& query);
    void reset();
    void moveSelectionUp();
    void moveSelectionDown();
    std::optional<Snippet> selectedSnippet() const;
    // A click on row `index`: selects it and reports its snippet through onItemSelected.
    Q_INVOKABLE void selectItem(int index);

    // Does not test eligibility; the caller does before opening the row.
    void enterSkinToneMode(const Snippet& snippet);
    void exitSkinToneMode();
    void moveSkinToneSelectionLeft();
    void moveSkinToneSelectionRight();
    std::optional<QString> selectedSkinToneVariant() const;
    // The highlighted variant while the row is open for this very snippet; none otherwise.
    std::optional<QString> selectedSkinToneVariantOf(const Snippet& snippet) const;

    QObject* resultsModel() { return &m_results; }
    QVariantMap skinToneBaseSnippetData() const;
    bool selectedSupportsSkinTone() const { return m_results.supportsSkinToneAt(m_selectedIndex); }

signals:
    void resultsChanged();
    void selectedIndexChanged();
    void queryChanged();
    void pickingChanged();
    void skinToneModeChanged();
    void skinToneVariantsChanged();
    void skinToneSelectedIndexChanged();
    void skinToneBaseSnippetChanged();
    void selectedSupportsSkinToneChanged();

private:
    void setResults(const QList<Snippet>& results);
    void setSelectedIndex(int index);
    void setQuery(const QString& query);
    void setSkinToneMode(bool mode);
    void setSkinToneVariants(const QStringList& variants);
    void setSkinToneBaseSnippet(const std::optional<Snippet>& snippet);

    const SkinToneChoices* m_skinTones;
    ResultListModel m_results;
    int m_selectedIndex = 0;
    QString m_query;
    bool m_picking = false;
    bool m_skinToneMode = false;
    QStringList m_skinToneVariants;
    int m_skinToneSelectedIndex = 0;
    std::optional<Snippet> m_skinToneBaseSnippet;
};

} // namespace quorvel
