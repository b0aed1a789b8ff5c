#pragma once

#include "ui/MenuItem.h"

#include <functional>

namespace quorvel {

// The program's item in the desktop's tray (the menu bar's status area) with its menu.
class StatusItem {
public:
    using ActionHandler = std::function<void(MenuItem::Action)>;

    StatusItem() = default;
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;
    virtual ~StatusItem() = default;

    // Replaces the whole menu; choosing an enabled item calls the handler with its action.
    virtual void setMenu(const Menu& menu, ActionHandler handler) = 0;
    // The icon is drawn greyed while expansion is off.
    virtual void setAppearsDisabled(bool disabled) = 0;

    // Called just before the menu opens, so that its owner can give it the state of now.
    std::function<void()> onMenuWillOpen;
};

} // namespace quorvel
