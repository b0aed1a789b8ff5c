// The desktop's accessibility switch on a real session bus: the program leaves it off at
// first start and switches it on when the user presses the walkthrough's "Turn On".
#include "DesktopTest.h"
#include "support/TempHome.h"

#include <QProcess>

namespace quorvel::test {
namespace {

// org.a11y.Status IsEnabled, read and written with dbus-send as any other client would.
std::optional<bool> accessibilityEnabled()
{
    const ToolResult reply = runTool(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
            QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled") });
    if (reply.exitCode != 0)
        return std::nullopt;
    return reply.output.contains("boolean true");
}

bool setAccessibilityEnabled(bool enabled)
{
    return runTool(QStringLiteral("dbus-send"),
               { QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                   QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                   QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
                   QStringLiteral("variant:boolean:%1").arg(enabled ? "true" : "false") })
               .exitCode
        == 0;
}

class AccessibilityConsentDesktopTest : public DesktopTest {
protected:
    void SetUp() override { ASSERT_TRUE(setAccessibilityEnabled(false)); }
    void TearDown() override
    {
        m_quorvel.terminate();
        if (!m_quorvel.waitForFinished(3000))
            m_quorvel.kill();
        setAccessibilityEnabled(true); // as the desktop script left it
    }

    TempHome m_home; // no walkthrough done yet
    QProcess m_quorvel;
    QByteArray m_log;
};

TEST_F(AccessibilityConsentDesktopTest, StaysOffAtStartAndTurnsOnOnlyWithTheUsersTurnOn)
{
    m_quorvel.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_quorvel, &QProcess::readyRead, [this] { m_log += m_quorvel.readAll(); });
    m_quorvel.start(qEnvironmentVariable("QUORVEL_BINARY"), {});
    const QString window = Application::waitForWindow(QStringLiteral("Welcome to Quorvel"));
    ASSERT_FALSE(window.isEmpty()) << m_log.toStdString();
    // Past the keyboard monitor's first start, which once switched it on by itself.
    ASSERT_TRUE(waitUntil([this] { return m_log.contains("Keyboard monitor failed to start"); }, 10s))
        << m_log.toStdString();
    EXPECT_EQ(accessibilityEnabled(), false) << "switched on unasked";

    // The second page's first focusable control is the accessibility row's "Turn On".
    ASSERT_TRUE(Application::activate(window));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    spin(500ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Tab space")));
    EXPECT_TRUE(waitUntil([] { return accessibilityEnabled() == true; }, 5s));
    EXPECT_TRUE(m_log.contains("[Quorvel] Turning on the desktop's accessibility (AT-SPI)")) << m_log.toStdString();
    // The keyboard hook, which waited for it, starts on its next try.
    EXPECT_TRUE(waitUntil([this] { return m_log.contains("Keyboard monitor started successfully"); }, 10s))
        << m_log.toStdString();
}

} // namespace
} // namespace quorvel::test
