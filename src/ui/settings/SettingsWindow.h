#pragma once

#include "ui/AppWindow.h"

#include <QQuickView>

#include <memory>

namespace quorvel {

class FileDialogs;
struct Platform;
class SettingsView;
class SnippetStore;
class UpdaterService;

// The window "Quorvel Settings": 640 by 480 at first, at least 580 by 400, centred, titled,
// closable and resizable but not minimisable, holding a fresh SettingsView. Closing it
// hides it; the menu makes a new window the next time.
class SettingsWindow final : public AppWindow {
public:
    // Over the shared store, or over a store of its own when none is given. The update
    // service and the file panels are the program's unless given.
    SettingsWindow(const Platform& platform, SnippetStore* snippetStore, UpdaterService* updates = nullptr,
        std::unique_ptr<FileDialogs> fileDialogs = nullptr);
    ~SettingsWindow() override;

    static constexpr QSize InitialSize { 640, 480 };
    static constexpr QSize MinimumSize { 580, 400 };

    bool isVisible() const override;
    void showAndActivate() override;
    void close();

    SettingsView& settings() { return *m_settings; }
    QQuickView& view() { return *m_view; }

private:
    std::unique_ptr<SnippetStore> m_ownStore;
    std::unique_ptr<FileDialogs> m_fileDialogs;
    std::unique_ptr<SettingsView> m_settings;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace quorvel
