#include "WidgetUpdateDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvel {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QLabel* headline(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

QPlainTextEdit* notesBox(const QString& notes, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setPlainText(notes);
    box->setMinimumHeight(160);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

QStyle::StandardPixmap iconFor(UpdateDialog::Kind kind)
{
    return kind == UpdateDialog::Kind::Error ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
}

QHBoxLayout* headerRow(const UpdateDialog& content, QDialog* dialog)
{
    auto* icon = new QLabel(dialog);
    icon->setPixmap(dialog->style()->standardIcon(iconFor(content.kind)).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(headline(content.message, dialog));
    if (!content.informativeText.isEmpty())
        texts->addWidget(plainLabel(content.informativeText, dialog));
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(texts, 1);
    return row;
}

// Each button finishes the dialog with its index + 1; 0 (Rejected) is a plain close.
QDialogButtonBox* buttonRow(const QStringList& buttons, QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = box->addButton(buttons[i], QDialogButtonBox::ActionRole);
        button->setDefault(i == 0);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, i] { dialog->done(i + 1); });
    }
    return box;
}

QDialog* buildDialog(const UpdateDialog& content)
{
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(content.title);
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(headerRow(content, dialog));
    if (content.kind == UpdateDialog::Kind::Checking) {
        auto* progress = new QProgressBar(dialog);
        progress->setRange(0, 0);
        layout->addWidget(progress);
    }
    if (!content.releaseNotes.isEmpty())
        layout->addWidget(notesBox(content.releaseNotes, dialog));
    layout->addWidget(buttonRow(content.buttons, dialog));
    return dialog;
}

} // namespace

WidgetUpdateDialogs::~WidgetUpdateDialogs()
{
    close();
}

void WidgetUpdateDialogs::show(const UpdateDialog& content, ButtonHandler onButton)
{
    close();
    QDialog* dialog = buildDialog(content);
    QObject::connect(dialog, &QDialog::finished, dialog, [onButton = std::move(onButton)](int result) {
        if (onButton)
            onButton(result - 1);
    });
    m_dialog = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void WidgetUpdateDialogs::close()
{
    if (QDialog* dialog = m_dialog) {
        // Replaced or withdrawn: its handler must not run.
        QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
        dialog->close();
    }
    m_dialog = nullptr;
}

} // namespace quorvel
