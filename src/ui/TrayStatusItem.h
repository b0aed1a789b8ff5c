#pragma once

#include "ui/StatusItem.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

namespace quorvel {

// The tray item on a desktop's system tray (StatusNotifierItem where a host is registered,
// XEmbed otherwise), with the menu drawn as a QMenu.
class TrayStatusItem final : public StatusItem {
public:
    TrayStatusItem();
    ~TrayStatusItem() override;

    void setMenu(const Menu& menu, ActionHandler handler) override;
    void setAppearsDisabled(bool disabled) override;

    QSystemTrayIcon& trayIcon() { return m_tray; }
    QMenu& menu() { return *m_menu; }

    static QIcon icon(bool disabled);

private:
    QSystemTrayIcon m_tray;
    std::unique_ptr<QMenu> m_menu;
    ActionHandler m_handler;
};

} // namespace quorvel
