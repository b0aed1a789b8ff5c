#include "updates/WidgetUpdateDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

QDialog* shownDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QPushButton* button(QDialog* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void keepScreenshot(QDialog* dialog, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    dialog->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

UpdateDialog offer()
{
    return { UpdateDialog::Kind::UpdateAvailable, QStringLiteral("Software Update"),
        QStringLiteral("A new version of Quorvel is available!"),
        QStringLiteral("Quorvel <b>2.0</b> is now available; you have 1.0."),
        QStringLiteral("New\n• Faster search\n• <script>not markup</script>"),
        { QStringLiteral("Open Download Page"), QStringLiteral("Release Notes"), QStringLiteral("Later") } };
}

class WidgetUpdateDialogsTest : public testing::Test {
protected:
    void TearDown() override
    {
        dialogs.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WidgetUpdateDialogs dialogs;
    std::vector<int> pressed;
    UpdateDialogs::ButtonHandler record()
    {
        return [this](int index) { pressed.push_back(index); };
    }
};

TEST_F(WidgetUpdateDialogsTest, ShowsEveryTextAsPlainTextWithTheButtonsInOrder)
{
    dialogs.show(offer(), record());
    QDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    keepScreenshot(dialog, QStringLiteral("update-available"));
    EXPECT_EQ(dialog->windowTitle(), u"Software Update");
    QStringList labels;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // the icon
        labels << label->text();
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(labels,
        (QStringList {
            "A new version of Quorvel is available!", "Quorvel <b>2.0</b> is now available; you have 1.0." }));
    auto* notes = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isReadOnly());
    EXPECT_EQ(notes->toPlainText(), offer().releaseNotes);
    ASSERT_NE(button(dialog, "Open Download Page"), nullptr);
    EXPECT_TRUE(button(dialog, "Open Download Page")->isDefault());
}

TEST_F(WidgetUpdateDialogsTest, EachButtonReportsItsIndexAndClosingReportsMinusOne)
{
    const QString names[] = { "Open Download Page", "Release Notes", "Later" };
    for (int i = 0; i < 3; ++i) {
        dialogs.show(offer(), record());
        QTest::mouseClick(button(shownDialog(), names[i]), Qt::LeftButton);
    }
    dialogs.show(offer(), record());
    shownDialog()->reject(); // the window's close button or Escape
    EXPECT_EQ(pressed, (std::vector { 0, 1, 2, -1 }));
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(WidgetUpdateDialogsTest, AReplacedOrWithdrawnDialogReportsNothing)
{
    dialogs.show({ UpdateDialog::Kind::Checking, QStringLiteral("Software Update"),
                     QStringLiteral("Checking for updates…"), QString(), QString(), { QStringLiteral("Cancel") } },
        record());
    QDialog* checking = shownDialog();
    ASSERT_NE(checking, nullptr);
    keepScreenshot(checking, QStringLiteral("update-checking"));
    EXPECT_NE(checking->findChild<QProgressBar*>(), nullptr);

    dialogs.show({ UpdateDialog::Kind::Error, QStringLiteral("Software Update"),
                     QStringLiteral("Quorvel could not check for updates."),
                     QStringLiteral("The update server did not answer in time."), QString(), { QStringLiteral("OK") } },
        record());
    QDialog* error = shownDialog();
    ASSERT_NE(error, nullptr);
    keepScreenshot(error, QStringLiteral("update-error"));
    EXPECT_EQ(error->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(error->findChild<QPlainTextEdit*>(), nullptr); // no notes, no box
    dialogs.close();
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_TRUE(pressed.empty());
}

} // namespace
} // namespace quorvel
