#pragma once

#include "app/Preferences.h"

#include <QObject>
#include <QString>
#include <QVariantList>

namespace quorvel {

class AutocompleteViewModel;

// The texts and choices the popup's list view derives from the view model: the header's
// query and match count, the footer's key hints, a row's trigger text and glyph size, and
// when to scroll the list to the selection. The trigger character is read again whenever
// the model changes, so the popup shows the one in the preferences at that moment.
class AutocompletePresenter final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString triggerCharacter READ triggerCharacter NOTIFY changed)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY changed)
    Q_PROPERTY(QString headerQuery READ headerQuery NOTIFY changed)
    Q_PROPERTY(QString matchCountText READ matchCountText NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    // The footer's hints in order, each a map of key and label.
    Q_PROPERTY(QVariantList keyHints READ keyHints NOTIFY changed)

public:
    static constexpr int LargeGlyphSize = 20;
    static constexpr int SmallGlyphSize = 10;

    AutocompletePresenter(AutocompleteViewModel& viewModel, UserDefaults& defaults, QObject* parent = nullptr);

    QString triggerCharacter() const { return m_trigger; }
    bool showsHeader() const;
    QString headerQuery() const;
    // "1 match", "0 matches", "3 matches".
    QString matchCountText() const;
    static QString matchCountText(qsizetype count);
    bool hasResults() const;
    QVariantList keyHints() const;

    // A row's trigger between two trigger characters (":smile:").
    Q_INVOKABLE QString rowTrigger(const QString& trigger) const;
    // 20 for a replacement of at most two user-perceived characters (an emoji), else 10.
    Q_INVOKABLE static int replacementFontSize(const QString& replacement);
    // Whether the replacement is drawn from the colour emoji font: it begins with a
    // pictograph, a regional indicator or a symbol in emoji presentation.
    Q_INVOKABLE static bool isEmoji(const QString& replacement);

signals:
    void changed();
    // The list should bring this row to the middle of its visible area: the selection moved
    // to it. Not sent when the same index is assigned again, nor for an index outside the list.
    void scrollToRowRequested(int row);
    // New results: the list starts again at its top.
    void scrollToTopRequested();

private:
    void refresh();
    void onSelectedIndexChanged();

    AutocompleteViewModel& m_viewModel;
    Preferences m_preferences;
    QString m_trigger;
    int m_lastSelectedIndex = 0;
};

} // namespace quorvel
