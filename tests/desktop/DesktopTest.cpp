#include "DesktopTest.h"

#include "TextFields.h"
#include "platform/x11/AtspiAccessibility.h"
#include "support/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <limits>
#include <unistd.h>

namespace quorvel::test {

void DesktopTest::SetUpTestSuite()
{
    if (s_desktop)
        return;
    s_home = new TempHome;
    ASSERT_TRUE(bindCharacters(charactersOutsideTheLayout())) << "no spare keys for the characters the tests type";
    QString error;
    s_desktop = x11::X11Desktop::create(&error);
    ASSERT_TRUE(s_desktop) << error.toStdString();
}

void DesktopTest::TearDownTestSuite()
{
    s_desktop.reset();
    delete s_home;
    s_home = nullptr;
}

QString DesktopTest::charactersOutsideTheLayout()
{
    return QStringLiteral("😀é");
}

bool DesktopTest::setLayout(const QString& layout)
{
    return setKeyboardLayout(layout, charactersOutsideTheLayout());
}

QString DesktopTest::uniqueTitle(const QString& prefix)
{
    return prefix + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

std::unique_ptr<Application> DesktopTest::openZenity(const QStringList& arguments)
{
    const QString title = uniqueTitle(QStringLiteral("QuorvelZenity"));
    auto application = std::make_unique<Application>(
        QStringLiteral("zenity"), QStringList(arguments) << QStringLiteral("--title") << title);
    const QString window = Application::waitForWindow(title);
    EXPECT_FALSE(window.isEmpty()) << "zenity did not show its window";
    if (!window.isEmpty())
        Application::activate(window);
    const bool password = arguments.contains(QStringLiteral("--password"));
    EXPECT_TRUE(waitForFocusedRole(password ? Role::PasswordField : Role::TextField))
        << "the zenity field never had the accessibility focus";
    return application;
}

std::unique_ptr<Application> DesktopTest::openTerminal(const QString& file)
{
    const QString title = uniqueTitle(QStringLiteral("QuorvelTerminal"));
    auto application = std::make_unique<Application>(QStringLiteral("lxterminal"),
        QStringList { QStringLiteral("--no-remote"), QStringLiteral("--title=") + title, QStringLiteral("-e"),
            QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("stty -echoctl; cat > '%1'").arg(file) });
    const QString window = Application::waitForWindow(title);
    EXPECT_FALSE(window.isEmpty()) << "lxterminal did not show its window";
    if (!window.isEmpty())
        Application::activate(window);
    // Typing starts once the terminal itself has the keyboard; its terminal device keeps what
    // is typed until the shell inside reads.
    EXPECT_TRUE(waitForFocusedRole(Role::TextArea)) << "the terminal never had the accessibility focus";
    return application;
}

// xterm in UTF-8 mode with a fontconfig font (the core bitmap fonts are not installed), so
// that it keeps every character whole, typed or committed through XIM.
std::unique_ptr<Application> DesktopTest::openXterm(const QString& file)
{
    const QString title = uniqueTitle(QStringLiteral("QuorvelXterm"));
    auto application = std::make_unique<Application>(QStringLiteral("xterm"),
        QStringList { QStringLiteral("-u8"), QStringLiteral("-fa"), QStringLiteral("Monospace"),
            QStringLiteral("-title"), title, QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("stty -echoctl; cat > '%1'").arg(file) });
    const QString window = Application::waitForWindow(title);
    EXPECT_FALSE(window.isEmpty()) << "xterm did not show its window";
    if (!window.isEmpty())
        Application::activate(window);
    return application;
}

std::unique_ptr<Application> DesktopTest::openEmacs(const QString& file)
{
    const QString title = uniqueTitle(QStringLiteral("QuorvelEmacs"));
    auto application = startEmacs(file, title);
    const QString window = Application::waitForWindow(title, 30s);
    EXPECT_FALSE(window.isEmpty()) << "Emacs did not show its window:\n" << application->errorOutput().toStdString();
    if (!window.isEmpty())
        Application::activate(window);
    return application;
}

std::unique_ptr<Application> DesktopTest::openEditor(const QString& file)
{
    auto application = startEditor(file);
    const QString window = Application::waitForWindow(editorTitle(file));
    EXPECT_FALSE(window.isEmpty()) << "the editor did not show its window:\n"
                                   << application->errorOutput().toStdString();
    if (!window.isEmpty())
        Application::activate(window);
    EXPECT_TRUE(waitForFocusedRole(Role::TextArea)) << "the editor's document never had the accessibility focus";
    return application;
}

std::unique_ptr<Application> DesktopTest::openFocusWriter(const QString& file)
{
    writeFile(file, {});
    // Qt applications expose AT-SPI only when told to at their start.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    auto application = std::make_unique<Application>(QStringLiteral("focuswriter"), QStringList { file });
    const QString window
        = Application::waitForWindow(QFileInfo(file).fileName() + QStringLiteral(" — FocusWriter"), 30s);
    EXPECT_FALSE(window.isEmpty()) << "FocusWriter did not show its window:\n"
                                   << application->errorOutput().toStdString();
    if (!window.isEmpty())
        Application::activate(window);
    // Its page reports no focus to the accessibility interface: it takes keys once shown.
    spin(1s);
    return application;
}

namespace {
const char* const MirroringPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>QuorvelPage-ready</title></head>
<body><input id="field" size="40" autofocus>
<script>
const field = document.getElementById('field');
field.addEventListener('input', () => { document.title = 'QuorvelPage:' + field.value; });
field.focus();
%1
</script></body></html>
)";
} // namespace

std::unique_ptr<Application> DesktopTest::openChromium(
    const QString& folder, const QString& script, PageAccessibility pages)
{
    const QString page = folder + QStringLiteral("/page.html");
    QFile file(page);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString::fromUtf8(MirroringPage).arg(script).toUtf8());
    file.close();
    QStringList arguments { QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
        QStringLiteral("--password-store=basic"),
        QStringLiteral("--user-data-dir=") + folder + QStringLiteral("/profile"),
        QStringLiteral("--window-size=900,600"), QUrl::fromLocalFile(page).toString() };
    if (pages == PageAccessibility::Forced)
        arguments.prepend(QStringLiteral("--force-renderer-accessibility"));
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    if (::geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    auto application = std::make_unique<Application>(QStringLiteral("chromium"), arguments);
    const QString window = Application::waitForWindow(QStringLiteral("QuorvelPage-ready - Chromium"), 60s);
    EXPECT_FALSE(window.isEmpty()) << "Chromium did not show the page:\n"
                                   << application->errorOutput().right(4000).toStdString();
    if (!window.isEmpty())
        Application::activate(window);
    if (pages == PageAccessibility::Forced) {
        EXPECT_TRUE(waitForFocusedRole(Role::TextField, 20s)) << "the page's field never had the accessibility focus";
    }
    // The page answers keys a moment after its field reports the focus.
    spin(pages == PageAccessibility::Forced ? 500ms : 1500ms);
    return application;
}

QString DesktopTest::chromiumTitle()
{
    const ToolResult title
        = runTool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow"), QStringLiteral("getwindowname") });
    QString name = QString::fromUtf8(title.output).trimmed();
    name.remove(QStringLiteral(" - Chromium"));
    return name;
}

ElementRef DesktopTest::focusedElement()
{
    Accessibility& accessibility = desktop().accessibility();
    const ElementRef application = accessibility.focusedApplication();
    return application ? accessibility.focusedElement(application) : nullptr;
}

Role DesktopTest::roleOf(const ElementRef& element)
{
    return desktop().accessibility().role(element);
}

QString DesktopTest::focusedText()
{
    const ElementRef element = focusedElement();
    return element ? textOf(element).value_or(QString()) : QString();
}

std::optional<QString> DesktopTest::textOf(const ElementRef& element)
{
    const std::optional<TextSpan> all = desktop().accessibility().textBefore(
        element, std::numeric_limits<long long>::max(), std::numeric_limits<qsizetype>::max());
    return all ? std::optional(all->text) : std::nullopt;
}

bool DesktopTest::waitForFocusedRole(Role role, std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            const ElementRef element = focusedElement();
            return element && roleOf(element) == role;
        },
        timeout);
}

} // namespace quorvel::test
