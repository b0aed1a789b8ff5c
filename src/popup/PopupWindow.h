#pragma once

#include "popup/AutocompletePresenter.h"
#include "popup/PopupSurface.h"

#include <QQuickView>

#include <memory>

namespace quorvel {

class AutocompleteViewModel;
class UserDefaults;

// The popup's window: a frameless Qt Quick window above all others that never takes the
// keyboard focus nor activates the program (a tool tip the window manager leaves alone,
// override-redirect on X11), drawing the list view over the shared view model.
//
// Its corners are cut by a window shape, which works with or without a compositor. The
// background is translucent where a compositor blends windows; there is no blur behind it,
// since X11 offers none to a client.
class PopupWindow final : public PopupSurface {
public:
    PopupWindow(AutocompleteViewModel& viewModel, UserDefaults& defaults);
    ~PopupWindow() override;

    void show(const Rect& frame) override;
    void hide() override;
    bool isVisible() const override;
    Rect frame() const override { return m_frame; }

    // The view, its list view loaded.
    QQuickView& view();
    AutocompletePresenter& presenter() { return m_presenter; }

    static constexpr int CornerRadius = 8;

private:
    // The list view is compiled once the event loop runs, after launch: nothing can show the
    // popup before the keyboard monitor starts. A show() before that loads it at once.
    void ensureLoaded();
    static QRect windowGeometry(const Rect& frame);
    void applyShape(const QSize& size);
    // Draws the changed popup on the event loop's next turn instead of after the window
    // system's update timer (5 ms on xcb), which the user would wait for on every letter.
    void drawSoon();

    AutocompletePresenter m_presenter;
    AutocompleteViewModel& m_viewModel;
    std::unique_ptr<QQuickView> m_view;
    Rect m_frame;
    bool m_loaded = false;
};

} // namespace quorvel
