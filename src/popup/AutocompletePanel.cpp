#include "AutocompletePanel.h"

#include "popup/AutocompleteViewModel.h"
#include "popup/PanelPlacement.h"

#include <algorithm>

namespace quorvel {

namespace {
placement::ScreenLayout layoutOf(Screens& screens)
{
    return { screens.screens(), screens.mainScreen() };
}
} // namespace

AutocompletePanel::AutocompletePanel(
    AutocompleteViewModel& viewModel, Screens& screens, std::unique_ptr<PopupSurface> surface)
    : m_viewModel(viewModel)
    , m_screens(screens)
    , m_surface(std::move(surface))
{
}

void AutocompletePanel::showNearCaret(const std::optional<Rect>& caretRect)
{
    // The picker stays open without results and says "No matches" in a row's place.
    const int count = m_viewModel.isPicking() ? std::max(m_viewModel.resultCount(), 1) : m_viewModel.resultCount();
    if (count == 0) {
        hide();
        return;
    }
    const double height = placement::panelHeight(count);
    const placement::ScreenLayout layout = layoutOf(m_screens);
    // A caret on no screen (a toolkit that reports nonsense) counts as no caret.
    const bool caretKnown = caretRect && !caretRect->isZero() && layout.isOnAScreen({ caretRect->x, caretRect->y });
    const Rect frame = caretKnown ? placement::placeAtCaret(height, *caretRect, layout)
                                  : placement::placeAtPointer(height, m_screens.mouseLocation(), layout);
    m_surface->show(frame);
}

std::optional<Screen> AutocompletePanel::screenContaining(Point point) const
{
    return layoutOf(m_screens).screenContaining(point);
}

void AutocompletePanel::hide()
{
    m_surface->hide();
}

bool AutocompletePanel::isVisible() const
{
    return m_surface->isVisible();
}

bool AutocompletePanel::isUnderPointer() const
{
    return isVisible() && m_surface->frame().contains(m_screens.mouseLocation());
}

} // namespace quorvel
