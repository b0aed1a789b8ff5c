#include "WidgetFileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace quorvel {

namespace {

std::optional<QString> chosen(QFileDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> run(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(QStringLiteral("%1 (*.%2)").arg(request.typeName, request.extension));
    dialog.setDefaultSuffix(request.extension);
    return chosen(dialog);
}

} // namespace

std::optional<QString> WidgetFileDialogs::openFile(const FileDialogRequest& request)
{
    QFileDialog dialog(nullptr, request.title, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, request);
}

std::optional<QString> WidgetFileDialogs::saveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(nullptr, request.title, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(request.suggestedName);
    return run(dialog, request);
}

std::optional<QString> WidgetFileDialogs::chooseFolder(const QString& title)
{
    QFileDialog dialog(nullptr, title, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}

} // namespace quorvel
