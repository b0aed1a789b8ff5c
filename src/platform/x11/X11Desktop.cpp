#include "X11Desktop.h"

#include "AtspiAccessibility.h"
#include "Keymap.h"
#include "SelectionProbe.h"
#include "X11EventTap.h"
#include "X11KeySynthesizer.h"
#include "X11Permissions.h"
#include "X11Workspace.h"
#include "XConnection.h"
#include "platform/common/JsonUserDefaults.h"
#include "platform/common/QtPasteboard.h"
#include "platform/common/QtScheduler.h"
#include "platform/common/QtScreens.h"
#include "platform/common/SystemClock.h"
#include "platform/common/XdgLoginItem.h"

namespace quorvel::x11 {

std::unique_ptr<X11Desktop> X11Desktop::create(QString* error)
{
    std::unique_ptr<XConnection> connection = XConnection::open(error);
    if (!connection)
        return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection)));
}

X11Desktop::X11Desktop(std::unique_ptr<XConnection> connection)
    : m_connection(std::move(connection))
    , m_keymap(std::make_unique<Keymap>(*m_connection))
    , m_eventTap(std::make_unique<X11EventTap>(*m_connection, *m_keymap))
    , m_keySynthesizer(std::make_unique<X11KeySynthesizer>(*m_connection, *m_keymap, *m_eventTap))
    , m_accessibility(std::make_unique<AtspiAccessibility>())
    , m_workspace(std::make_unique<X11Workspace>(*m_connection))
    , m_selectionProbe(std::make_unique<SelectionProbe>(*m_connection))
    , m_pasteboard(std::make_unique<QtPasteboard>())
    , m_screens(std::make_unique<QtScreens>())
    , m_userDefaults(std::make_unique<JsonUserDefaults>())
    , m_loginItem(std::make_unique<XdgLoginItem>())
    , m_permissions(std::make_unique<X11Permissions>(*m_connection))
    , m_clock(std::make_unique<SystemClock>())
    , m_scheduler(std::make_unique<QtScheduler>())
{
    X11Workspace& workspace = *m_workspace;
    AtspiAccessibility& accessibility = *m_accessibility;
    m_accessibility->setActiveProcessProbe([&workspace] { return workspace.activeProcessId(); });
    m_accessibility->setActiveWindowProbe([&workspace] { return workspace.activeWindowPixels(); });
    m_eventTap->setSecureInputProbe([&accessibility] { return accessibility.isPasswordFocused(); });
    m_keySynthesizer->setTerminalProbe([&workspace] { return workspace.isTerminalInFront(); });
    SelectionProbe& selection = *m_selectionProbe;
    m_pasteboard->setOwnerProbe([&selection](std::chrono::milliseconds timeout) {
        return selection.probe(timeout) != SelectionProbe::Owner::Silent;
    });
}

X11Desktop::~X11Desktop()
{
    // The tap first: its grabs and watchdog use the connection, which goes last.
    m_eventTap->destroy();
}

Platform X11Desktop::platform()
{
    return { *m_eventTap, *m_keySynthesizer, *m_accessibility, *m_workspace, *m_pasteboard, *m_screens, *m_userDefaults,
        *m_loginItem, *m_permissions, *m_clock, *m_scheduler };
}

} // namespace quorvel::x11
