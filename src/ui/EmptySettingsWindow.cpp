#include "EmptySettingsWindow.h"

#include "ui/Theme.h"

#include <QScreen>

namespace quorvel {

EmptySettingsWindow::EmptySettingsWindow()
{
    m_window.setTitle(QStringLiteral("Quorvel Settings"));
    m_window.setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::CustomizeWindowHint);
    m_window.resize(640, 480);
    m_window.setColor(Theme().windowBackground());
    if (QScreen* screen = m_window.screen())
        m_window.setPosition(screen->availableGeometry().center() - QPoint(320, 240));
}

void EmptySettingsWindow::makeKeyAndOrderFront()
{
    m_window.show();
    m_window.raise();
    m_window.requestActivate();
}

} // namespace quorvel
