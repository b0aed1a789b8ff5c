#include <QApplication>

#include <gtest/gtest.h>

// The tray menu is a QMenu, which needs a widgets application. This main() takes the place
// of the shared one: the linker then leaves the support library's main() out.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
