#include <QGuiApplication>

#include <gtest/gtest.h>

// A GUI application object so that tests of Qt types that need one (clipboard, fonts,
// QML) run; the offscreen platform keeps it off any display.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
