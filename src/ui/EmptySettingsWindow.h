#pragma once

#include "ui/AppWindow.h"

#include <QQuickWindow>

namespace quorvel {

// "Quorvel Settings" without content: what the menu opens while the program is built
// without the settings views. 640 by 480, centred, titled, closable and resizable.
class EmptySettingsWindow final : public AppWindow {
public:
    EmptySettingsWindow();

    bool isVisible() const override { return m_window.isVisible(); }
    void makeKeyAndOrderFront() override;

    QQuickWindow& window() { return m_window; }

private:
    QQuickWindow m_window;
};

} // namespace quorvel
