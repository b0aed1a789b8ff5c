#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvel {

class UserDefaults;

class AutocompleteViewModel;

// The texts and choices the popup's list view derives from the view model: the header's
// query and match count, the footer's key hints, a row's trigger text and glyph size, and
// when to scroll the list to the selection. The trigger character is read again whenever
// the model changes, so the popup shows the one in the preferences at that moment.
//
// The trigger character, the key hints and the glyph column notify only when they change:
// a keystroke that keeps them leaves the rows and the footer as they are.
class AutocompletePresenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the popup window")
    Q_PROPERTY(QString triggerCharacter READ triggerCharacter NOTIFY triggerCharacterChanged)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY changed)
    Q_PROPERTY(QString headerQuery READ headerQuery NOTIFY changed)
    Q_PROPERTY(QString matchCountText READ matchCountText NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    // The footer's hints in order, each a map of key and label.
    Q_PROPERTY(QVariantList keyHints READ keyHints NOTIFY keyHintsChanged)
    // The width of the rows' first column: an emoji's box, or as wide as the widest
    // kaomoji or snippet text of the results needs, up to a limit.
    Q_PROPERTY(int glyphColumnWidth READ glyphColumnWidth NOTIFY glyphColumnWidthChanged)

public:
    static constexpr int LargeGlyphSize = 20;
    static constexpr int SmallGlyphSize = 10;
    static constexpr int GlyphBoxSize = 28;
    static constexpr int MaximumGlyphColumnWidth = 140;

    AutocompletePresenter(AutocompleteViewModel& viewModel, UserDefaults& defaults, QObject* parent = nullptr);

    QString triggerCharacter() const { return m_trigger; }
    bool showsHeader() const;
    QString headerQuery() const;
    // "1 match", "0 matches", "3 matches".
    QString matchCountText() const;
    static QString matchCountText(qsizetype count);
    bool hasResults() const;
    QVariantList keyHints() const { return m_keyHints; }
    int glyphColumnWidth() const { return m_glyphColumnWidth; }
    // The column that shows every one of these replacements whole, as far as the limit allows.
    static int glyphColumnWidth(const QList<QString>& replacements);

    // A row's trigger between two trigger characters (":smile:").
    Q_INVOKABLE QString rowTrigger(const QString& trigger) const;
    // 20 for a replacement of at most two user-perceived characters (an emoji), else 10.
    Q_INVOKABLE static int replacementFontSize(const QString& replacement);
    // Whether the replacement is drawn from the colour emoji font: it begins with a
    // pictograph, a regional indicator or a symbol in emoji presentation.
    Q_INVOKABLE static bool isEmoji(const QString& replacement);
    // An emoji drawn at the large size: the row shows it as a cached image.
    Q_INVOKABLE static bool drawsGlyphAsImage(const QString& replacement);

signals:
    void changed();
    void triggerCharacterChanged();
    void keyHintsChanged();
    void glyphColumnWidthChanged();
    // The list should bring this row to the middle of its visible area: the selection moved
    // to it. Not sent when the same index is assigned again, nor for an index outside the list.
    void scrollToRowRequested(int row);
    // New results: the list starts again at its top.
    void scrollToTopRequested();

private:
    // What the properties that notify with changed() read, to tell whether they changed.
    struct Shown {
        bool showsHeader = false;
        QString headerQuery;
        QString matchCountText;
        bool hasResults = false;
        bool operator==(const Shown&) const = default;
    };
    Shown currentShown() const;
    void refresh();
    void onResultsChanged();
    void onSelectedIndexChanged();
    QVariantList currentKeyHints() const;

    AutocompleteViewModel& m_viewModel;
    UserDefaults& m_defaults;
    QString m_trigger;
    QVariantList m_keyHints;
    Shown m_shown;
    int m_glyphColumnWidth = GlyphBoxSize;
    int m_lastSelectedIndex = 0;
};

} // namespace quorvel
