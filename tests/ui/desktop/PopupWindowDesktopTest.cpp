// The popup window of the real program on a real desktop: where it opens, and that the
// application being typed into keeps the keyboard the whole time.
#include "DesktopTest.h"
#include "app/Preferences.h"
#include "insertion/AccessibilityHelper.h"
#include "support/Files.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace quorvel::test {
namespace {

// A window as the X server shows it, in root coordinates (top-left origin).
struct ShownWindow {
    Window id = 0;
    QRect geometry;
    bool overrideRedirect = false;
};

class XView {
public:
    XView()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~XView()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    // The program's mapped top-level windows 320 wide: the popup.
    std::vector<ShownWindow> popups() const
    {
        std::vector<ShownWindow> found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            if (attributes.width != 320 || className(children[i]) != QStringLiteral("Quorvel"))
                continue;
            found.push_back({ children[i], QRect(attributes.x, attributes.y, attributes.width, attributes.height),
                attributes.override_redirect != 0 });
        }
        if (children)
            XFree(children);
        return found;
    }
    Window focus() const
    {
        Window window = 0;
        int revert = 0;
        XGetInputFocus(m_display, &window, &revert);
        return window;
    }

private:
    QString className(Window window) const
    {
        XClassHint hint {};
        if (!XGetClassHint(m_display, window, &hint))
            return {};
        const QString name = QString::fromLatin1(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
        return name;
    }

    Display* m_display;
};

class PopupWindowDesktopTest : public DesktopTest {
protected:
    void SetUp() override
    {
        const QString preferences = m_home.configHome() + QStringLiteral("/Quorvel/preferences.json");
        writeFile(preferences, QJsonDocument(QJsonObject { { prefkeys::HasCompletedOnboarding, true } }).toJson());
        ASSERT_FALSE(HasFatalFailure());
        m_quorvel.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_quorvel, &QProcess::readyRead, [this] { m_log += m_quorvel.readAll(); });
        m_quorvel.start(qEnvironmentVariable("QUORVEL_BINARY"), {});
        ASSERT_TRUE(waitUntil([this] { return m_log.contains("Keyboard monitor started successfully"); }, 15s))
            << m_log.toStdString();
    }
    void TearDown() override
    {
        m_quorvel.terminate();
        if (!m_quorvel.waitForFinished(3000))
            m_quorvel.kill();
    }

    std::optional<ShownWindow> waitForPopup(bool shown)
    {
        std::optional<ShownWindow> popup;
        waitUntil(
            [&] {
                const auto popups = m_x.popups();
                popup = popups.empty() ? std::nullopt : std::optional<ShownWindow>(popups.front());
                return popup.has_value() == shown;
            },
            5s);
        return popup;
    }
    // The text of the focused field, as its application reports it.
    QString fieldText()
    {
        const ElementRef field = focusedElement();
        if (!field)
            return {};
        const AXResult value = desktop().platform().accessibility.copyAttribute(field, ax::Value);
        const QString* text = value.get<QString>();
        return text ? *text : QString();
    }
    // Where the caret of the focused field is, top-left origin, as the program reads it.
    std::optional<QRect> caret()
    {
        const Platform platform = desktop().platform();
        const Preferences preferences(platform.userDefaults);
        const AccessibilityHelper helper(
            platform.accessibility, platform.workspace, platform.screens, platform.permissions, preferences);
        const std::optional<Rect> rect = helper.caretRect();
        if (!rect)
            return std::nullopt;
        const double firstScreenHeight = platform.screens.screens().front().frame.height;
        return QRect(qRound(rect->x), qRound(firstScreenHeight - rect->y - rect->height), qRound(rect->width),
            qRound(rect->height));
    }

    TempHome m_home;
    QProcess m_quorvel;
    QByteArray m_log;
    XView m_x;
};

TEST_F(PopupWindowDesktopTest, OpensBelowTheCaretAndTheFieldKeepsTheKeyboard)
{
    auto zenity = openZenity();
    const Window focused = m_x.focus();
    ASSERT_TRUE(typeText(QStringLiteral(":smi")));
    ASSERT_TRUE(waitUntil([&] { return fieldText() == QStringLiteral(":smi"); }, 5s));
    const std::optional<ShownWindow> popup = waitForPopup(true);
    ASSERT_TRUE(popup) << "no popup window appeared\n" << m_log.toStdString();
    EXPECT_TRUE(popup->overrideRedirect) << "the window manager would manage (and focus) it";

    const std::optional<QRect> caretNow = caret();
    ASSERT_TRUE(caretNow);
    EXPECT_EQ(popup->geometry.left(), caretNow->left());
    EXPECT_EQ(popup->geometry.top(), caretNow->top() + caretNow->height() + 4) << "4 below the caret";
    EXPECT_EQ(m_x.focus(), focused) << "the popup took the keyboard focus";

    // A click on the second row inserts it; the focus stays in the field.
    const QPoint secondRow = popup->geometry.topLeft() + QPoint(200, 28 + 36 + 18);
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
                    { QStringLiteral("mousemove"), QString::number(secondRow.x()), QString::number(secondRow.y()),
                        QStringLiteral("click"), QStringLiteral("1") })
                    .exitCode
        == 0);
    EXPECT_FALSE(waitForPopup(false)) << "the click closed the popup";
    EXPECT_TRUE(waitUntil([&] { return !fieldText().isEmpty() && !fieldText().contains(':'); }, 5s))
        << "the clicked row replaced the shortcode: " << fieldText().toStdString();
    const QString inserted = fieldText();
    EXPECT_EQ(m_x.focus(), focused);

    // Escape closes a new popup; the field still gets what is typed after it.
    ASSERT_TRUE(typeText(QStringLiteral(":smi")));
    ASSERT_TRUE(waitForPopup(true));
    ASSERT_TRUE(pressKeys(QStringLiteral("Escape")));
    EXPECT_FALSE(waitForPopup(false));
    ASSERT_TRUE(typeText(QStringLiteral("x")));
    spin(300ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    const std::optional<QByteArray> field = zenity->finish();
    ASSERT_TRUE(field);
    const QString text = QString::fromUtf8(*field).trimmed();
    EXPECT_EQ(text, inserted + QStringLiteral(":smix"));
}

// A figure, not a check: how long from a key press that opens the popup until the popup is
// on the screen, as the X server shows it. xdotool's own start-up is measured apart.
TEST_F(PopupWindowDesktopTest, PrintsKeyPressToPopupShown)
{
    auto zenity = openZenity();
    std::vector<qint64> popupTimes;
    std::vector<qint64> toolTimes;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(typeText(QStringLiteral(":")));
        spin(200ms);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(typeText(QStringLiteral("s")));
        ASSERT_TRUE(waitForPopup(true));
        popupTimes.push_back(clock.nsecsElapsed() / 1000);
        clock.restart();
        ASSERT_TRUE(runTool(QStringLiteral("xdotool"), { QStringLiteral("version") }).exitCode == 0);
        toolTimes.push_back(clock.nsecsElapsed() / 1000);
        ASSERT_TRUE(pressKeys(QStringLiteral("Escape")));
        ASSERT_FALSE(waitForPopup(false));
    }
    std::sort(popupTimes.begin(), popupTimes.end());
    std::sort(toolTimes.begin(), toolTimes.end());
    std::printf("key press to popup shown: median %.1f ms (xdotool's own run: median %.1f ms, included)\n",
        static_cast<double>(popupTimes[popupTimes.size() / 2]) / 1000.0,
        static_cast<double>(toolTimes[toolTimes.size() / 2]) / 1000.0);
}

} // namespace
} // namespace quorvel::test
