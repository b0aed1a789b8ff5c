#pragma once

#include "platform/Platform.h"

#include <QString>

#include <memory>

namespace quorvel {
class JsonUserDefaults;
class QtPasteboard;
class QtScheduler;
class QtScreens;
class SystemClock;
class XdgLoginItem;
} // namespace quorvel

namespace quorvel::x11 {

class AtspiAccessibility;
class Keymap;
class SelectionProbe;
class X11EventTap;
class X11KeySynthesizer;
class X11Permissions;
class X11Workspace;
class XConnection;

// The real desktop of an X11 session: one implementation of every platform interface,
// wired together. Made once at start-up, after the Qt application object.
class X11Desktop final {
public:
    // Null, with a message saying why, when no X display can be reached.
    static std::unique_ptr<X11Desktop> create(QString* error);
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    Platform platform();

    XConnection& connection() { return *m_connection; }
    X11EventTap& eventTap() { return *m_eventTap; }
    X11KeySynthesizer& keySynthesizer() { return *m_keySynthesizer; }
    AtspiAccessibility& accessibility() { return *m_accessibility; }
    X11Workspace& workspace() { return *m_workspace; }
    QtPasteboard& pasteboard() { return *m_pasteboard; }
    Keymap& keymap() { return *m_keymap; }

private:
    explicit X11Desktop(std::unique_ptr<XConnection> connection);

    std::unique_ptr<XConnection> m_connection;
    std::unique_ptr<Keymap> m_keymap;
    std::unique_ptr<X11EventTap> m_eventTap;
    std::unique_ptr<X11KeySynthesizer> m_keySynthesizer;
    std::unique_ptr<AtspiAccessibility> m_accessibility;
    std::unique_ptr<X11Workspace> m_workspace;
    std::unique_ptr<SelectionProbe> m_selectionProbe;
    std::unique_ptr<QtPasteboard> m_pasteboard;
    std::unique_ptr<QtScreens> m_screens;
    std::unique_ptr<JsonUserDefaults> m_userDefaults;
    std::unique_ptr<XdgLoginItem> m_loginItem;
    std::unique_ptr<X11Permissions> m_permissions;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<QtScheduler> m_scheduler;
};

} // namespace quorvel::x11
