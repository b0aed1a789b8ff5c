#pragma once

namespace quorvel {

// What the keyboard hook needs of the desktop (stateless checks and requests): keys it may see
// and type, and the desktop's accessibility, through which it reads and writes other
// applications' text. Every answer is read afresh.
class Permissions {
public:
    Permissions() = default;
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;
    virtual ~Permissions() = default;

    // Whether the desktop lets the hook see the keys and type its own. On X11 that is the
    // server offering the XInput 2.2 and XTest extensions: nothing to grant or ask for.
    virtual bool offersKeyboardHook() = 0;
    virtual bool hasAccessibility() = 0;
    // Shows the system's prompt when the process is not yet trusted.
    virtual void requestAccessibility() = 0;
    // Brings up the desktop's settings where accessibility is switched on.
    virtual void openAccessibilitySettings() = 0;
};

} // namespace quorvel
