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
        RequestInputMonitoring,
        RequestAccessibility,
        QuitApp,
    };

    QString title;
    Action action = Action::None;
    // A letter or sign pressed with the command key (Control here); empty for none.
    QString keyEquivalent;
    bool isSeparator = false;
    // An item without an action shows disabled.
    bool isEnabled = false;

    static MenuItem separator() { return MenuItem { {}, Action::None, {}, true, false }; }
    static MenuItem item(const QString& title, Action action, const QString& keyEquivalent = {})
    {
        return MenuItem { title, action, keyEquivalent, false, action != Action::None };
    }

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

using Menu = std::vector<MenuItem>;

} // namespace quorvel
