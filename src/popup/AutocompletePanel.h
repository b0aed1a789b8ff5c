#pragma once

#include "platform/Geometry.h"
#include "platform/Screens.h"
#include "popup/PopupSurface.h"

#include <memory>
#include <optional>

namespace quorvel {

class AutocompleteViewModel;

// The floating popup: sizes itself to the number of results and places itself at the text
// caret, or beside the pointer when no caret is known, inside the screen's visible area.
// The window itself is the surface, which the panel owns.
class AutocompletePanel final {
public:
    AutocompletePanel(AutocompleteViewModel& viewModel, Screens& screens, std::unique_ptr<PopupSurface> surface);
    AutocompletePanel(const AutocompletePanel&) = delete;
    AutocompletePanel& operator=(const AutocompletePanel&) = delete;

    // An absent caret or the zero rectangle means unknown. With no results the panel hides
    // instead of showing an empty list, unless the picker is open.
    void showNearCaret(const std::optional<Rect>& caretRect);
    std::optional<Screen> screenContaining(Point point) const;
    void hide();
    bool isVisible() const;
    // Shown, with the pointer over it: a click there is the popup's own.
    bool isUnderPointer() const;

    AutocompleteViewModel& viewModel() const { return m_viewModel; }
    PopupSurface& surface() const { return *m_surface; }

private:
    AutocompleteViewModel& m_viewModel;
    Screens& m_screens;
    std::unique_ptr<PopupSurface> m_surface;
};

} // namespace quorvel
