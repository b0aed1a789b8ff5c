#pragma once

#include "FileDialogs.h"

namespace quorvel {

// The file panels as Qt Widgets file dialogs (the desktop's own where Qt has a platform
// theme for it). Needs a QApplication.
class WidgetFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title) override;
};

} // namespace quorvel
