#include "app/AppDelegate.h"
#include "app/InstanceChannel.h"
#include "app/QtAppShell.h"
#include "app/SingleInstance.h"
#include "app/StallProbe.h"
#include "app/Translations.h"
#include "base/Log.h"
#include "base/Version.h"
#include "platform/common/GnomeInputSources.h"
#include "platform/ibus/IBusChannel.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/x11/X11Desktop.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <optional>
#include <unistd.h>

namespace {

using quorvel::InputSources;
using Session = InputSources::Session;

void complain(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool hasFlag(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    }
    return false;
}

// Qt's X11 and Wayland platforms abort the process when their display cannot be reached.
// With the offscreen platform as the last fallback the program starts, sees where it is, and
// says so. Without a request of the user's, the session's own kind comes first.
class DisplayCheck final {
public:
    DisplayCheck()
        : m_requested(qgetenv("QT_QPA_PLATFORM"))
    {
        const QByteArray fallbacks = fallbacksFor(m_requested);
        if (fallbacks.isEmpty())
            return;
        qputenv("QT_QPA_PLATFORM", fallbacks);
        m_fallback = true;
        m_previousHandler = qInstallMessageHandler(&DisplayCheck::quietPlatformMessages);
    }
    // Called once the application object exists: the session whose display was reached.
    std::optional<Session> reachedSession()
    {
        if (m_fallback) {
            qInstallMessageHandler(m_previousHandler);
            // Child processes (a browser opened for a link) get the environment the user gave us.
            if (m_requested.isEmpty())
                qunsetenv("QT_QPA_PLATFORM");
            else
                qputenv("QT_QPA_PLATFORM", m_requested);
        }
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb"))
            return Session::X11;
        if (platform.startsWith(QLatin1String("wayland")))
            return Session::Wayland;
        if (m_fallback)
            return std::nullopt;
        // A platform of the user's choice (offscreen, vnc): the desktop is whichever is named.
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            return Session::X11;
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return Session::Wayland;
        return std::nullopt;
    }
    QString failure() const
    {
        if (m_requested.startsWith("wayland"))
            return QCoreApplication::translate("main", "Quorvel cannot reach the Wayland display %1.")
                .arg(waylandDisplay());
        if (!qEnvironmentVariableIsEmpty("DISPLAY") || m_requested == "xcb")
            return QCoreApplication::translate("main", "Quorvel cannot reach the X11 display %1.")
                .arg(qEnvironmentVariable("DISPLAY"));
        return QCoreApplication::translate("main", "Quorvel cannot reach the Wayland display %1.")
            .arg(waylandDisplay());
    }

private:
    static QByteArray fallbacksFor(const QByteArray& requested)
    {
        if (requested.startsWith("wayland"))
            return requested + ";offscreen";
        if (requested == "xcb")
            return "xcb;offscreen";
        if (!requested.isEmpty())
            return {};
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return "xcb;offscreen";
        // A Wayland session also offers X11 through Xwayland, where a hook would see only the
        // few applications that run there; the session's own kind comes first.
        return qgetenv("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb;offscreen" : "xcb;wayland;offscreen";
    }
    static QString waylandDisplay()
    {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        return display.isEmpty() ? QStringLiteral("wayland-0") : display;
    }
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

// What the program reaches the desktop through, kept alive for the whole run.
struct Desktop {
    std::unique_ptr<quorvel::x11::X11Desktop> x11;
    std::unique_ptr<quorvel::wayland::WaylandDesktop> wayland;
    std::unique_ptr<quorvel::GnomeInputSources> inputSources;
    std::unique_ptr<quorvel::ibus::IBusChannel> inputMethod;
};

// The one place where the platform is put together for the session: its desktop, then the
// input method's pieces. Null, with the reason, when the desktop cannot be used.
std::optional<quorvel::Platform> composePlatform(Session session, Desktop& desktop, QString* error)
{
    if (session == Session::X11) {
        desktop.x11 = quorvel::x11::X11Desktop::create(error);
        if (!desktop.x11)
            return std::nullopt;
    } else {
        desktop.wayland = std::make_unique<quorvel::wayland::WaylandDesktop>();
    }
    quorvel::Platform platform = desktop.x11 ? desktop.x11->platform() : desktop.wayland->platform();
    desktop.inputSources = std::make_unique<quorvel::GnomeInputSources>(session);
    platform.inputSources = desktop.inputSources.get();
    desktop.inputMethod = quorvel::ibus::IBusChannel::create();
    quorvel::Workspace& workspace = platform.workspace;
    // IBus does not say whose field it is; on X11 the active window does.
    desktop.inputMethod->setApplicationIdProbe([&workspace]() -> std::optional<QString> {
        const std::optional<quorvel::RunningApplication> application = workspace.frontmostApplication();
        return application ? application->bundleIdentifier : std::nullopt;
    });
    desktop.inputMethod->setWebBrowserProbe([&workspace](const QString& program) {
        const std::optional<quorvel::InstalledApplication> application = workspace.applicationForIdentifier(program);
        return application && application->isWebBrowser;
    });
    platform.inputMethod = desktop.inputMethod.get();
    // On Wayland only the shell can show candidates at the caret.
    if (session == Session::Wayland)
        platform.candidateList = desktop.inputMethod.get();
    return platform;
}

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

// The token the launcher gave this start, which lets a window of the running instance take the focus.
QString activationToken()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

// A second launch, from the application grid say, brings up the running instance's settings.
int showRunningInstance(int argc, char** argv, const QString& lockPath)
{
    constexpr std::chrono::milliseconds patience { 3000 };
    QCoreApplication app(argc, argv);
    quorvel::installTranslations(app);
    using Answer = quorvel::InstanceChannel::Answer;
    switch (quorvel::InstanceChannel::askToShowSettings(lockPath, activationToken(), patience)) {
    case Answer::Shown:
        return 0;
    case Answer::NotPrivate:
        complain(QCoreApplication::translate("main",
            "Quorvel is already running in this session. Its settings cannot be opened from here because %1 may be "
            "entered by other users.")
                     .arg(QFileInfo(lockPath).absolutePath()));
        return 1;
    case Answer::NoAnswer:
        break;
    }
    complain(QCoreApplication::translate(
        "main", "Quorvel is already running in this session, but it did not answer within 3 seconds."));
    return 1;
}

// Serves later launches' requests for the settings for as long as the program runs.
std::unique_ptr<quorvel::InstanceChannel> serveLaterLaunches(const QString& lockPath, quorvel::AppDelegate& delegate)
{
    QString error;
    auto channel = quorvel::InstanceChannel::listen(
        lockPath,
        [&delegate](const QString& token) {
            // Qt's Wayland platform hands this token to the compositor with the next activation.
            if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
                qputenv("XDG_ACTIVATION_TOKEN", token.toLatin1());
            delegate.showSettings();
        },
        &error);
    if (!channel)
        quorvel::logLine(QStringLiteral("[Quorvel] Another launch cannot open the settings: ") + error);
    return channel;
}

// Its name, version, desktop entry and icon, as the desktop shows them.
void describeApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QString::fromLatin1(quorvel::version::Short));
    QApplication::setDesktopFileName(QStringLiteral("quorvel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel/icons/quorvel.svg")));
    // The program lives in the tray: closing the onboarding or the settings window keeps it running.
    QApplication::setQuitOnLastWindowClosed(false);
}

int runDesktopProgram(int argc, char** argv)
{
    // Blocks of 128 KiB and more get mappings of their own, given back when freed. Left to
    // itself glibc raises that bound once such a block is freed, and the big temporary
    // vectors of reading a large user file then stay resident in the worker's arena (about
    // 23 MB at 100,000 snippets).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // ibus-daemon starts "quorvel --ibus" for the engine; a Quorvel already running serves it.
    const bool startedForEngine = hasFlag(argc, argv, "--ibus");
    if (hasFlag(argc, argv, "--verbose"))
        quorvel::logVerbosely();
    const QString lockPath = quorvel::SingleInstance::defaultLockPath();
    const std::unique_ptr<quorvel::SingleInstance> instance = quorvel::SingleInstance::acquire(lockPath);
    if (!instance)
        return startedForEngine ? 0 : showRunningInstance(argc, argv, lockPath);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        complain(QCoreApplication::translate(
            "main", "Quorvel needs an X11 or Wayland session: neither DISPLAY nor WAYLAND_DISPLAY is set."));
        return 1;
    }
    // Small windows drawn in software: no GPU driver loaded, far less memory.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    DisplayCheck displayCheck;
    QApplication app(argc, argv);
    quorvel::installTranslations(app);
    const std::optional<Session> session = displayCheck.reachedSession();
    if (!session) {
        complain(displayCheck.failure());
        return 1;
    }
    describeApplication();
    const std::unique_ptr<quorvel::StallProbe> stallProbe = quorvel::StallProbe::fromEnvironment();

    Desktop desktop;
    QString error;
    const std::optional<quorvel::Platform> platform = composePlatform(*session, desktop, &error);
    if (!platform) {
        complain(QCoreApplication::translate("main", "Quorvel cannot start: %1").arg(error));
        return 1;
    }
    quorvel::QtAppShell shell(*platform);
    quorvel::AppDelegate delegate(*platform, shell);
    delegate.snippetStore().localiseEmoji(QLocale().uiLanguages());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
    // Later launches are answered once the settings can be opened; until then they wait.
    std::unique_ptr<quorvel::InstanceChannel> channel;
    QTimer::singleShot(0, &app, [&delegate, &channel, &lockPath] {
        delegate.applicationDidFinishLaunching();
        channel = serveLaterLaunches(lockPath, delegate);
    });
    quitOnTerminationSignals(app);
    return QApplication::exec();
}

} // namespace

// The desktop program's entry: the quorvel command loads this module and calls it when it is
// given no command (Launcher.cpp).
extern "C" Q_DECL_EXPORT int quorvelDesktopMain(int argc, char** argv)
{
    return runDesktopProgram(argc, argv);
}
