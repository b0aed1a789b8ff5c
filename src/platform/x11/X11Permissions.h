#pragma once

#include "platform/Permissions.h"

namespace quorvel::x11 {

class XConnection;

// Input monitoring is what the X server offers (XInput 2.2 for watching keys, XTest for
// typing them); accessibility is the session's AT-SPI switch, org.a11y.Status IsEnabled.
class X11Permissions final : public Permissions {
public:
    explicit X11Permissions(XConnection& connection);

    bool offersKeyboardHook() override;
    bool hasAccessibility() override;
    void requestAccessibility() override;
    void openAccessibilitySettings() override;

    // Turns the session's accessibility on or off; false when the bus did not take it.
    static bool setAccessibilityEnabled(bool enabled);

private:
    XConnection& m_connection;
};

} // namespace quorvel::x11
