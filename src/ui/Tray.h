#pragma once

namespace quorvel {

// The tray item and its menu as the program around it sees them: the settings window can be
// asked for, from another launch say. The tray shows the expansion switch and flips it itself.
class Tray {
public:
    Tray() = default;
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;
    virtual ~Tray() = default;

    // Opens the settings window, or brings the open one to the front.
    virtual void openSettings() = 0;
};

} // namespace quorvel
