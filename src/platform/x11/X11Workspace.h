#pragma once

#include "platform/Workspace.h"
#include "platform/common/DesktopEntries.h"

#include <QObject>

#include <map>
#include <optional>

namespace quorvel::x11 {

class XConnection;

// The desktop's applications as the window manager shows them: the active window
// (_NET_ACTIVE_WINDOW, followed through property changes on the root window), the managed
// windows (_NET_CLIENT_LIST), and the .desktop files that name and draw them.
class X11Workspace final : public QObject, public Workspace {
    Q_OBJECT
public:
    explicit X11Workspace(XConnection& connection);
    ~X11Workspace() override;

    std::optional<RunningApplication> frontmostApplication() override;
    std::optional<Rect> frontmostWindowFrame() override;
    std::vector<RunningApplication> runningApplications() override;
    std::optional<InstalledApplication> applicationForIdentifier(const QString& bundleIdentifier) override;
    bool openUrl(const QUrl& url) override;
    ObserverId addActivationObserver(std::function<void()> observer) override;
    void removeActivationObserver(ObserverId id) override;

    // The process of the active window; 0 when unknown.
    int64_t activeProcessId();
    // Where the active window's contents are, in the X server's pixels.
    std::optional<Rect> activeWindowPixels();
    // Whether the active window belongs to a terminal emulator.
    bool isTerminalInFront();

private:
    struct WindowInfo {
        unsigned long window = 0;
        RunningApplication application;
        QString wmClass;
        QString wmInstance;
    };

    void handlePropertyChange(unsigned long atom);
    void refreshActiveWindow();
    std::optional<WindowInfo> describe(unsigned long window);
    QByteArray property(unsigned long window, const char* name, unsigned long type, int* format = nullptr);
    std::vector<unsigned long> windowList(unsigned long window, const char* name);
    bool isRegularWindow(unsigned long window);
    bool isTerminal(const WindowInfo& info);
    void notifyActivation();

    XConnection& m_connection;
    DesktopEntries m_entries;
    std::optional<WindowInfo> m_active;
    std::optional<QString> m_activeIdentifier;
    bool m_activeKnown = false;
    std::map<ObserverId, std::function<void()>> m_observers;
    ObserverId m_nextObserver = 1;
    int m_handler = 0;
};

} // namespace quorvel::x11
