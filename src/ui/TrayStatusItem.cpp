#include "TrayStatusItem.h"

#include <QAction>
#include <QCursor>

namespace quorvel {

TrayStatusItem::TrayStatusItem()
    : m_menu(std::make_unique<QMenu>())
{
    m_tray.setIcon(icon(false));
    m_tray.setToolTip(QStringLiteral("Quorvel"));
    m_tray.setContextMenu(m_menu.get());
    // Rebuilt as it opens: a permission granted meanwhile shows at once.
    QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(), [this] {
        if (onMenuWillOpen)
            onMenuWillOpen();
    });
    // A click opens the menu, as on a menu bar; trays on Linux only do so for the other button.
    QObject::connect(&m_tray, &QSystemTrayIcon::activated, m_menu.get(), [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger)
            m_menu->popup(QCursor::pos());
    });
    m_tray.show();
}

TrayStatusItem::~TrayStatusItem()
{
    m_tray.hide();
    m_tray.setContextMenu(nullptr);
}

QIcon TrayStatusItem::icon(bool disabled)
{
    return QIcon(disabled ? QStringLiteral(":/quorvel/icons/quorvel-disabled.svg")
                          : QStringLiteral(":/quorvel/icons/quorvel.svg"));
}

void TrayStatusItem::setMenu(const Menu& menu, ActionHandler handler)
{
    m_handler = std::move(handler);
    m_menu->clear();
    for (const MenuItem& item : menu) {
        if (item.isSeparator) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(item.title);
        // No shortcut is shown: a tray menu has no window that would take one.
        action->setEnabled(item.isEnabled);
        const MenuItem::Action what = item.action;
        // Queued: the handler rebuilds the menu, which deletes the action still emitting.
        QObject::connect(
            action, &QAction::triggered, m_menu.get(),
            [this, what] {
                if (m_handler)
                    m_handler(what);
            },
            Qt::QueuedConnection);
    }
}

void TrayStatusItem::setAppearsDisabled(bool disabled)
{
    m_tray.setIcon(icon(disabled));
}

} // namespace quorvel
