#include "CandidateListSurface.h"

#include "platform/CandidateList.h"
#include "popup/AutocompleteViewModel.h"

namespace quorvel {

CandidateListSurface::CandidateListSurface(
    AutocompleteViewModel& viewModel, UserDefaults& defaults, CandidateList& candidateList)
    : m_viewModel(viewModel)
    , m_presenter(viewModel, defaults)
    , m_candidateList(candidateList)
{
    using Model = AutocompleteViewModel;
    for (auto signal : { &Model::resultsChanged, &Model::selectedIndexChanged, &Model::skinToneModeChanged,
             &Model::skinToneSelectedIndexChanged })
        connect(&viewModel, signal, this, &CandidateListSurface::redraw);
}

void CandidateListSurface::show(const Rect& frame)
{
    m_frame = frame;
    m_visible = true;
    redraw();
}

void CandidateListSurface::hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    m_candidateList.hideCandidates();
}

void CandidateListSurface::redraw()
{
    if (!m_visible)
        return;
    if (m_viewModel.skinToneMode())
        drawSkinTones();
    else
        drawResults();
}

void CandidateListSurface::drawResults()
{
    QList<CandidateList::Row> rows;
    const QList<Snippet>& results = m_viewModel.results();
    for (int row = 0; row < results.size(); ++row) {
        const Snippet& snippet = results[row];
        rows.append({ m_viewModel.offeredReplacement(row),
            m_presenter.rowTrigger(snippet.trigger) + QStringLiteral("  ") + snippet.name });
    }
    const QString header = m_presenter.headerQuery() + QStringLiteral("  ") + m_presenter.matchCountText();
    m_candidateList.showCandidates(header, rows, m_viewModel.selectedIndex());
}

void CandidateListSurface::drawSkinTones()
{
    QList<CandidateList::Row> rows;
    for (const QString& variant : m_viewModel.skinToneVariants())
        rows.append({ variant, QString() });
    QString header = m_presenter.headerQuery();
    if (const std::optional<Snippet>& base = m_viewModel.skinToneBaseSnippet())
        header = m_presenter.rowTrigger(base->trigger) + QStringLiteral("  ") + base->name;
    m_candidateList.showCandidates(
        header + QStringLiteral("  ← → skin tone"), rows, m_viewModel.skinToneSelectedIndex());
}

} // namespace quorvel
