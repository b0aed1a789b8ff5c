#pragma once

#include "platform/Geometry.h"

namespace quorvel {

// The window that carries the popup. The panel decides where it goes and how large it is;
// the surface only puts itself there. It floats above every other window, on every
// desktop, and never takes the keyboard focus or activates the program: the user keeps
// typing into the application in front while it is shown.
class PopupSurface {
public:
    PopupSurface() = default;
    PopupSurface(const PopupSurface&) = delete;
    PopupSurface& operator=(const PopupSurface&) = delete;
    virtual ~PopupSurface() = default;

    // Shows the surface at this frame. Called again while shown, it moves and resizes.
    virtual void show(const Rect& frame) = 0;
    // Hides it; the view model it draws keeps its state.
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The frame last passed to show(); the zero rectangle before the first show.
    virtual Rect frame() const = 0;
};

} // namespace quorvel
