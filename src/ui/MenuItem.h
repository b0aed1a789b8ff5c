#pragma once

#include <QString>

#include <vector>

namespace quorvel {

// One entry of the tray menu as the menu bar manager built it; the tray draws these.
struct MenuItem {
    enum class Action {
        None,
        ToggleEnabled,
        CheckForUpdates,
        OpenSettings,
        RequestAccessibility,
        QuitApp,
    };

    QString title;
    Action action = Action::None;
    bool isSeparator = false;
    // An item without an action shows disabled.
    bool isEnabled = false;

    static MenuItem separator() { return MenuItem { {}, Action::None, true, false }; }
    static MenuItem item(const QString& title, Action action)
    {
        return MenuItem { title, action, false, action != Action::None };
    }

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

using Menu = std::vector<MenuItem>;

} // namespace quorvel
