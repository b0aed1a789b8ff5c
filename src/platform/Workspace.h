#pragma once

#include "Geometry.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quorvel {

struct RunningApplication {
    std::optional<QString> bundleIdentifier; // the application's identifier, when it has one
    std::optional<QString> localizedName;
    QString icon; // an icon theme name or an image file path; may be empty
    int64_t processId = 0;
    bool isRegular = true; // an ordinary application with windows, not a helper
    bool isTerminal = false; // a terminal emulator
    bool isWebBrowser = false; // a Backspace takes a whole emoji there, whatever its field tells
};

struct InstalledApplication {
    QString bundleIdentifier;
    QString displayName;
    QString icon; // an icon theme name or an image file path; may be empty
    QString path; // where the application is described (a bundle, a .desktop file)
    bool hiddenFromMenus = false; // its entry asks not to be listed (NoDisplay)
    bool isWebBrowser = false;
};

// The desktop's applications: which one is in front, which ones run, which ones are
// installed, and opening addresses in the user's default handlers.
class Workspace {
public:
    using ObserverId = int;

    Workspace() = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    virtual ~Workspace() = default;

    virtual std::optional<RunningApplication> frontmostApplication() = 0;
    // Where the active window's contents are on the screen (its decoration left out);
    // absent when unknown.
    virtual std::optional<Rect> frontmostWindowFrame() = 0;
    virtual std::vector<RunningApplication> runningApplications() = 0;
    virtual std::optional<InstalledApplication> applicationForIdentifier(const QString& bundleIdentifier) = 0;
    virtual bool openUrl(const QUrl& url) = 0;

    // Called on the main thread after another application has become the active one.
    virtual ObserverId addActivationObserver(std::function<void()> observer) = 0;
    virtual void removeActivationObserver(ObserverId id) = 0;
};

} // namespace quorvel
