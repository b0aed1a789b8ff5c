#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quorvel {

// What one dialog of the updater says. The updater writes every text; a presenter only
// draws it, so tests read what would be shown without a window.
struct UpdateDialog {
    enum class Kind { Checking, UpToDate, UpdateAvailable, Error };
    Kind kind = Kind::Checking;
    QString title; // the window title
    QString message; // the headline
    QString informativeText; // the sentence under it
    QString releaseNotes; // plain text; empty when there are none
    QStringList buttons; // the first one is the default
};

// Shows the updater's dialogs, one at a time and without blocking.
class UpdateDialogs {
public:
    // Called with the index of the pressed button, or -1 when the dialog was closed otherwise.
    using ButtonHandler = std::function<void(int button)>;

    UpdateDialogs() = default;
    UpdateDialogs(const UpdateDialogs&) = delete;
    UpdateDialogs& operator=(const UpdateDialogs&) = delete;
    virtual ~UpdateDialogs() = default;

    // Shows `dialog` in place of the one shown before, whose handler is then not called.
    virtual void show(const UpdateDialog& dialog, ButtonHandler onButton) = 0;
    // Closes the dialog shown, without calling its handler; nothing when none is shown.
    virtual void close() = 0;
};

} // namespace quorvel
