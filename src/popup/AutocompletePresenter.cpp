#include "AutocompletePresenter.h"

#include "base/Text.h"
#include "popup/AutocompleteViewModel.h"

#include <QVariantMap>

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
    , m_preferences(defaults)
    , m_trigger(m_preferences.currentTriggerCharacter())
    , m_lastSelectedIndex(viewModel.selectedIndex())
{
    using Model = AutocompleteViewModel;
    for (auto signal : { &Model::queryChanged, &Model::skinToneModeChanged, &Model::selectedSupportsSkinToneChanged })
        connect(&viewModel, signal, this, &AutocompletePresenter::refresh);
    connect(&viewModel, &Model::resultsChanged, this, [this] {
        // The selection goes back to the first row with new results; the list follows it there.
        m_lastSelectedIndex = 0;
        emit scrollToTopRequested();
        refresh();
    });
    connect(&viewModel, &Model::selectedIndexChanged, this, &AutocompletePresenter::onSelectedIndexChanged);
}

bool AutocompletePresenter::showsHeader() const
{
    return !m_viewModel.query().isEmpty();
}

QString AutocompletePresenter::headerQuery() const
{
    return m_trigger + m_viewModel.query();
}

QString AutocompletePresenter::matchCountText() const
{
    return matchCountText(m_viewModel.resultCount());
}

QString AutocompletePresenter::matchCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" match") : QStringLiteral(" matches"));
}

bool AutocompletePresenter::hasResults() const
{
    return m_viewModel.resultCount() > 0;
}

QVariantList AutocompletePresenter::keyHints() const
{
    QVariantList hints {
        hint(QStringLiteral("↑↓"), QStringLiteral("navigate")),
        hint(QStringLiteral("↵"), QStringLiteral("select")),
        hint(m_trigger, QStringLiteral("confirm")),
        hint(QStringLiteral("esc"), QStringLiteral("cancel")),
    };
    if (m_viewModel.selectedSupportsSkinTone() && !m_viewModel.skinToneMode())
        hints.append(hint(QStringLiteral("→"), QStringLiteral("skin tone")));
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

void AutocompletePresenter::refresh()
{
    m_trigger = m_preferences.currentTriggerCharacter();
    emit changed();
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
