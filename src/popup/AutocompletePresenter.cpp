#include "AutocompletePresenter.h"

#include "base/Text.h"
#include "popup/AutocompleteViewModel.h"
#include "preferences/Preferences.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {
QVariantMap hint(const QString& key, const QString& label)
{
    return { { QStringLiteral("key"), key }, { QStringLiteral("label"), label } };
}
} // namespace

AutocompletePresenter::AutocompletePresenter(AutocompleteViewModel& viewModel, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_defaults(defaults)
    , m_trigger(Preferences(m_defaults).currentTriggerCharacter())
    , m_keyHints(currentKeyHints())
    , m_shown(currentShown())
    , m_lastSelectedIndex(viewModel.selectedIndex())
{
    using Model = AutocompleteViewModel;
    for (auto signal : { &Model::queryChanged, &Model::pickingChanged, &Model::skinToneModeChanged,
             &Model::selectedSupportsSkinToneChanged })
        connect(&viewModel, signal, this, &AutocompletePresenter::refresh);
    connect(&viewModel, &Model::resultsChanged, this, &AutocompletePresenter::onResultsChanged);
    connect(&viewModel, &Model::selectedIndexChanged, this, &AutocompletePresenter::onSelectedIndexChanged);
}

bool AutocompletePresenter::showsHeader() const
{
    return m_viewModel.isPicking() || !m_viewModel.query().isEmpty();
}

// The picker's query has no trigger before it; until something is typed the header invites it.
QString AutocompletePresenter::headerQuery() const
{
    if (!m_viewModel.isPicking())
        return m_trigger + m_viewModel.query();
    return m_viewModel.query().isEmpty() ? tr("Type to search") : m_viewModel.query();
}

QString AutocompletePresenter::matchCountText() const
{
    return matchCountText(m_viewModel.resultCount());
}

QString AutocompletePresenter::matchCountText(qsizetype count)
{
    return count == 1 ? tr("1 match") : tr("%1 matches").arg(count);
}

bool AutocompletePresenter::hasResults() const
{
    return m_viewModel.resultCount() > 0;
}

QVariantList AutocompletePresenter::currentKeyHints() const
{
    QVariantList hints {
        hint(QStringLiteral("↑↓"), tr("navigate")),
        hint(QStringLiteral("↵"), tr("select")),
        hint(m_trigger, tr("confirm")),
        hint(QStringLiteral("esc"), tr("cancel")),
    };
    if (m_viewModel.selectedSupportsSkinTone() && !m_viewModel.skinToneMode())
        hints.append(hint(QStringLiteral("→"), tr("skin tone")));
    return hints;
}

QString AutocompletePresenter::rowTrigger(const QString& trigger) const
{
    return m_trigger + trigger + m_trigger;
}

int AutocompletePresenter::replacementFontSize(const QString& replacement)
{
    return text::graphemeCount(replacement) <= 2 ? LargeGlyphSize : SmallGlyphSize;
}

bool AutocompletePresenter::isEmoji(const QString& replacement)
{
    const QList<uint> codePoints = replacement.left(4).toUcs4();
    if (codePoints.isEmpty())
        return false;
    const uint first = codePoints.front();
    const bool presentationSelector = codePoints.size() > 1 && codePoints[1] == 0xFE0F;
    const bool keycap = codePoints.size() > 2 && codePoints[2] == 0x20E3;
    // Pictographs, flags, transport and the like.
    if (first >= 0x1F000 && first <= 0x1FAFF)
        return true;
    // Technical symbols, dingbats and arrows: emoji from the watch on, or when asked for.
    if (first >= 0x2000 && first <= 0x2BFF)
        return first >= 0x2300 || presentationSelector;
    return keycap || ((first == 0x00A9 || first == 0x00AE) && presentationSelector);
}

bool AutocompletePresenter::drawsGlyphAsImage(const QString& replacement)
{
    return isEmoji(replacement) && replacementFontSize(replacement) == LargeGlyphSize;
}

int AutocompletePresenter::glyphColumnWidth(const QList<QString>& replacements)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(SmallGlyphSize);
    const QFontMetricsF metrics(font);
    int widest = GlyphBoxSize;
    for (const QString& replacement : replacements) {
        if (replacementFontSize(replacement) != SmallGlyphSize)
            continue;
        // A pixel to spare: the text item lays out a little wider than the metrics measure.
        const double width = std::ceil(metrics.horizontalAdvance(replacement)) + 1;
        widest = std::max(widest, static_cast<int>(std::min<double>(width, MaximumGlyphColumnWidth)));
    }
    return widest;
}

void AutocompletePresenter::refresh()
{
    const QString trigger = Preferences(m_defaults).currentTriggerCharacter();
    if (trigger != m_trigger) {
        m_trigger = trigger;
        emit triggerCharacterChanged();
    }
    QVariantList hints = currentKeyHints();
    if (hints != m_keyHints) {
        m_keyHints = std::move(hints);
        emit keyHintsChanged();
    }
    // One update of the model notifies several times; each notice re-evaluates every binding
    // on these properties and tells screen readers of the list's name.
    Shown shown = currentShown();
    if (shown != m_shown) {
        m_shown = std::move(shown);
        emit changed();
    }
}

AutocompletePresenter::Shown AutocompletePresenter::currentShown() const
{
    return { showsHeader(), headerQuery(), matchCountText(), hasResults() };
}

void AutocompletePresenter::onResultsChanged()
{
    // The selection goes back to the first row with new results; the list follows it there.
    m_lastSelectedIndex = 0;
    emit scrollToTopRequested();
    QList<QString> replacements;
    for (const Snippet& snippet : m_viewModel.results())
        replacements.append(snippet.replacement);
    const int width = glyphColumnWidth(replacements);
    if (width != m_glyphColumnWidth) {
        m_glyphColumnWidth = width;
        emit glyphColumnWidthChanged();
    }
    refresh();
}

void AutocompletePresenter::onSelectedIndexChanged()
{
    const int index = m_viewModel.selectedIndex();
    if (index == m_lastSelectedIndex)
        return;
    m_lastSelectedIndex = index;
    if (index >= 0 && index < m_viewModel.resultCount())
        emit scrollToRowRequested(index);
    refresh();
}

} // namespace quorvel
