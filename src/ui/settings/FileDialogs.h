#pragma once

#include <QString>

#include <optional>

namespace quorvel {

// What a file panel shows: its title, the suggested file name (save only) and the one file
// type it accepts.
struct FileDialogRequest {
    QString title;
    QString suggestedName;
    QString typeName; // e.g. "JSON"
    QString extension; // without the dot, e.g. "json"
};

// The desktop's modal file panels. Each gives the chosen file's path, or nothing when the
// user cancelled.
class FileDialogs {
public:
    FileDialogs() = default;
    FileDialogs(const FileDialogs&) = delete;
    FileDialogs& operator=(const FileDialogs&) = delete;
    virtual ~FileDialogs() = default;

    // One existing file of the requested type.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    // A location to write to; the extension is added when the user typed none.
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    // An existing folder, or one the user made in the panel.
    virtual std::optional<QString> chooseFolder(const QString& title) = 0;
};

} // namespace quorvel
