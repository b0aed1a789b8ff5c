#include "AutocompleteViewModel.h"

#include "data/SkinToneChoices.h"
#include "data/SkinTones.h"

namespace quorvel {

AutocompleteViewModel::AutocompleteViewModel(const SkinToneChoices* skinTones, QObject* parent)
    : QObject(parent)
    , m_skinTones(skinTones)
{
}

void AutocompleteViewModel::update(const QList<Snippet>& results, const QString& query)
{
    setQuery(query);
    setResults(results);
    setSelectedIndex(0);
    exitSkinToneMode();
}

void AutocompleteViewModel::reset()
{
    setResults({});
    setSelectedIndex(0);
    setQuery({});
    setPicking(false);
    exitSkinToneMode();
}

void AutocompleteViewModel::setPicking(bool picking)
{
    m_picking = picking;
    emit pickingChanged();
}

void AutocompleteViewModel::moveSelectionUp()
{
    // Wraps from the first row to the last; with no results that is -1, which selects nothing.
    setSelectedIndex(m_selectedIndex < 1 ? resultCount() - 1 : m_selectedIndex - 1);
}

void AutocompleteViewModel::moveSelectionDown()
{
    setSelectedIndex(m_selectedIndex >= resultCount() - 1 ? 0 : m_selectedIndex + 1);
}

std::optional<Snippet> AutocompleteViewModel::selectedSnippet() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= resultCount())
        return std::nullopt;
    return results()[m_selectedIndex];
}

void AutocompleteViewModel::selectItem(int index)
{
    if (index < 0 || index >= resultCount())
        return;
    setSelectedIndex(index);
    if (onItemSelected) {
        // Copied first: the callback typically resets this model.
        const Snippet snippet = results()[index];
        onItemSelected(snippet);
    }
}

void AutocompleteViewModel::enterSkinToneMode(const Snippet& snippet)
{
    setSkinToneBaseSnippet(snippet);
    setSkinToneVariants(
        m_skinTones ? m_skinTones->variants(snippet.replacement) : quorvel::skinToneVariants(snippet.replacement));
    setSkinToneSelectedIndex(0);
    setSkinToneMode(true);
}

void AutocompleteViewModel::exitSkinToneMode()
{
    setSkinToneMode(false);
    setSkinToneVariants({});
    setSkinToneSelectedIndex(0);
    setSkinToneBaseSnippet(std::nullopt);
}

void AutocompleteViewModel::moveSkinToneSelectionLeft()
{
    if (m_skinToneSelectedIndex >= 1)
        setSkinToneSelectedIndex(m_skinToneSelectedIndex - 1);
    else
        exitSkinToneMode();
}

void AutocompleteViewModel::moveSkinToneSelectionRight()
{
    // Stops at the last cell; unlike the list, the row does not wrap.
    if (m_skinToneSelectedIndex < m_skinToneVariants.size() - 1)
        setSkinToneSelectedIndex(m_skinToneSelectedIndex + 1);
}

std::optional<QString> AutocompleteViewModel::selectedSkinToneVariant() const
{
    if (!m_skinToneMode || m_skinToneSelectedIndex < 0 || m_skinToneSelectedIndex >= m_skinToneVariants.size())
        return std::nullopt;
    return m_skinToneVariants[m_skinToneSelectedIndex];
}

std::optional<QString> AutocompleteViewModel::selectedSkinToneVariantOf(const Snippet& snippet) const
{
    if (!m_skinToneBaseSnippet || *m_skinToneBaseSnippet != snippet)
        return std::nullopt;
    return selectedSkinToneVariant();
}

QVariantMap AutocompleteViewModel::skinToneBaseSnippetData() const
{
    if (!m_skinToneBaseSnippet)
        return {};
    return {
        { QStringLiteral("snippetId"), m_skinToneBaseSnippet->id },
        { QStringLiteral("name"), m_skinToneBaseSnippet->name },
        { QStringLiteral("trigger"), m_skinToneBaseSnippet->trigger },
        { QStringLiteral("replacement"), m_skinToneBaseSnippet->replacement },
    };
}

void AutocompleteViewModel::setSkinToneSelectedIndex(int index)
{
    m_skinToneSelectedIndex = index;
    emit skinToneSelectedIndexChanged();
}

void AutocompleteViewModel::setResults(const QList<Snippet>& results)
{
    m_results.setSnippets(results, m_skinTones ? m_skinTones->offeredReplacements(results) : QStringList());
    emit resultsChanged();
    emit selectedSupportsSkinToneChanged();
}

void AutocompleteViewModel::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    emit selectedIndexChanged();
    emit selectedSupportsSkinToneChanged();
}

void AutocompleteViewModel::setQuery(const QString& query)
{
    m_query = query;
    emit queryChanged();
}

void AutocompleteViewModel::setSkinToneMode(bool mode)
{
    m_skinToneMode = mode;
    emit skinToneModeChanged();
}

void AutocompleteViewModel::setSkinToneVariants(const QStringList& variants)
{
    m_skinToneVariants = variants;
    emit skinToneVariantsChanged();
}

void AutocompleteViewModel::setSkinToneBaseSnippet(const std::optional<Snippet>& snippet)
{
    m_skinToneBaseSnippet = snippet;
    emit skinToneBaseSnippetChanged();
}

} // namespace quorvel
