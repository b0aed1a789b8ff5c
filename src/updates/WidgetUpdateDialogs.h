#pragma once

#include "UpdateDialogs.h"

#include <QPointer>

class QDialog;

namespace quorvel {

// The updater's dialogs as Qt Widgets windows: a small dialog with the headline, the
// sentence under it, the release notes in a read-only plain-text box, and the buttons.
// Every text is shown as plain text. Needs a QApplication.
class WidgetUpdateDialogs final : public UpdateDialogs {
public:
    WidgetUpdateDialogs() = default;
    ~WidgetUpdateDialogs() override;

    void show(const UpdateDialog& dialog, ButtonHandler onButton) override;
    void close() override;

private:
    QPointer<QDialog> m_dialog;
};

} // namespace quorvel
