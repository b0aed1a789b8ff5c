#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/QtAppShell.h"
#include "app/SingleInstance.h"
#include "app/Version.h"
#include "platform/x11/X11Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void complain(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Qt's X11 platform aborts the process when the display cannot be reached. With the
// offscreen platform as a fallback the program starts, sees where it is, and says so.
class DisplayCheck final {
public:
    DisplayCheck()
        : m_requested(qgetenv("QT_QPA_PLATFORM"))
    {
        if (m_requested.isEmpty() || m_requested == "xcb") {
            qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
            m_fallback = true;
            m_previousHandler = qInstallMessageHandler(&DisplayCheck::quietPlatformMessages);
        }
    }
    // Called once the application object exists: true when the X display was reached.
    bool reachedDisplay()
    {
        if (!m_fallback)
            return true;
        qInstallMessageHandler(m_previousHandler);
        // Child processes (a browser opened for a link) get the environment the user gave us.
        if (m_requested.isEmpty())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", m_requested);
        return QGuiApplication::platformName() == QLatin1String("xcb");
    }

private:
    static void quietPlatformMessages(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (QByteArray(context.category).startsWith("qt.qpa."))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }

    QByteArray m_requested;
    bool m_fallback = false;
    QtMessageHandler m_previousHandler = nullptr;
};

// SIGINT and SIGTERM end the event loop like "Quit Quorvel" does, so the shutdown work runs.
// The handler only writes to a pipe; the main loop reads it.
int g_signalPipe[2] = { -1, -1 };

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

void quitOnTerminationSignals(QCoreApplication& app)
{
    if (::pipe(g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    std::signal(SIGINT, onTerminationSignal);
    std::signal(SIGTERM, onTerminationSignal);
}

int runDesktopProgram(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        complain(QStringLiteral("Quorvel needs an X11 session: DISPLAY is not set."));
        return 1;
    }
    // Small windows drawn in software: no GPU driver loaded, far less memory.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    DisplayCheck displayCheck;
    QApplication app(argc, argv);
    if (!displayCheck.reachedDisplay()) {
        complain(QStringLiteral("Quorvel cannot reach the X11 display %1.").arg(qEnvironmentVariable("DISPLAY")));
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QString::fromLatin1(quorvel::version::Short));
    QApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel/icons/quorvel.svg")));
    // The program lives in the tray: closing the onboarding or the settings window keeps it running.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::unique_ptr<quorvel::SingleInstance> instance = quorvel::SingleInstance::acquire();
    if (!instance) {
        complain(QStringLiteral("Quorvel is already running in this session."));
        return 1;
    }
    QString error;
    const std::unique_ptr<quorvel::x11::X11Desktop> desktop = quorvel::x11::X11Desktop::create(&error);
    if (!desktop) {
        complain(QStringLiteral("Quorvel cannot start: %1").arg(error));
        return 1;
    }

    const quorvel::Platform platform = desktop->platform();
    quorvel::QtAppShell shell(platform);
    quorvel::AppDelegate delegate(platform, shell);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
    QTimer::singleShot(0, &app, [&delegate] { delegate.applicationDidFinishLaunching(); });
    quitOnTerminationSignals(app);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Commands run before any GUI object exists, so they need no display.
    if (const std::optional<int> exitCode = quorvel::runCommandLine(argc, argv))
        return *exitCode;
    return runDesktopProgram(argc, argv);
}
