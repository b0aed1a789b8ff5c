// Where the real program's popup opens in applications that give no caret, read from the X
// server and set against where the application shows its text.
#include "DesktopTest.h"
#include "QuorvelProgram.h"

#include <QRect>
#include <QTemporaryDir>

#include <functional>

namespace quorvel::test {
namespace {

const QString Shortcode = QStringLiteral("qvtest");
const QString Replacement = QStringLiteral("✓ done");

// The page's field stands apart from the window's edges and corners; a pointer moving over
// the page writes the field's place on the screen into the title, as `QuorvelField:x,y,w,h`.
const char* const FieldReporter = R"(
field.style.position = 'absolute';
field.style.left = '260px';
field.style.top = '180px';
document.addEventListener('mousemove', event => {
  const box = field.getBoundingClientRect();
  const place = [event.screenX - event.clientX + box.left, event.screenY - event.clientY + box.top, box.width,
    box.height];
  document.title = 'QuorvelField:' + place.map(Math.round).join(',');
});
)";

class PopupPlacementTest : public DesktopTest {
protected:
    void SetUp() override
    {
        m_quorvel = std::make_unique<QuorvelProgram>(m_home, UserSnippet { Shortcode, Replacement });
        ASSERT_TRUE(m_quorvel->waitForLog("[KeyboardMonitor] Event tap started")) << m_quorvel->log().toStdString();
    }

    // Types the text and gives the popup it opens.
    std::optional<QRect> popupFor(const QString& text)
    {
        EXPECT_TRUE(typeText(text));
        const std::optional<ShownWindow> popup = m_x.waitForPopup(true);
        EXPECT_TRUE(popup) << "no popup\n" << m_quorvel->log().toStdString();
        return popup ? std::optional(popup->geometry) : std::nullopt;
    }
    void closePopup()
    {
        EXPECT_TRUE(pressKeys(QStringLiteral("Escape")));
        EXPECT_FALSE(m_x.waitForPopup(false));
    }
    // The active window's contents, as the X server shows them.
    std::optional<QRect> activeWindow()
    {
        const ToolResult active = runTool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") });
        return m_x.geometry(QString::fromLatin1(active.output).trimmed().toULong());
    }
    static bool movePointer(QPoint to, bool click = false)
    {
        QStringList arguments { QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()) };
        if (click)
            arguments << QStringLiteral("click") << QStringLiteral("1");
        return runTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
    }
    // The field's place as the page reports it, once the pointer has moved over the page.
    static std::optional<QRect> reportedField()
    {
        QStringList parts;
        waitUntil(
            [&] {
                const QString title = chromiumTitle();
                parts = title.startsWith(QStringLiteral("QuorvelField:")) ? title.mid(13).split(QLatin1Char(','))
                                                                          : QStringList();
                return parts.size() == 4;
            },
            10s);
        if (parts.size() != 4)
            return std::nullopt;
        return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    }

    TempHome m_home;
    std::unique_ptr<QuorvelProgram> m_quorvel;
    XView m_x;
};

// Without --force-renderer-accessibility Chromium tells nothing of its page: not the field,
// not the caret. A user who clicked the field has the pointer on it, so the popup hangs
// below the pointer; with the pointer away from the window it stands at the window's last
// line, never at a corner of the screen or of the window.
TEST_F(PopupPlacementTest, ChromiumStartedAsPeopleDoGetsThePopupByItsField)
{
    QTemporaryDir folder;
    auto chromium
        = openChromium(folder.path(), QString::fromLatin1(FieldReporter), DesktopTest::PageAccessibility::AsStarted);
    const std::optional<QRect> window = activeWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(movePointer(window->center()));
    const std::optional<QRect> field = reportedField();
    ASSERT_TRUE(field) << chromiumTitle().toStdString();
    ASSERT_TRUE(movePointer(field->center(), true));
    spin(300ms);

    const std::optional<QRect> byField = popupFor(QStringLiteral("x :") + Shortcode);
    ASSERT_TRUE(byField);
    EXPECT_NEAR(byField->left(), field->center().x(), 2) << "the popup does not stand at the pointer in the field";
    EXPECT_GT(byField->top(), field->center().y()) << "the popup covers the field's line";
    EXPECT_LE(byField->top(), field->bottom() + 24) << "the popup stands far below the field";
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage:x ") + Replacement; }, 20s))
        << chromiumTitle().toStdString();

    const QPoint away(window->right() + 100, window->bottom() + 100);
    ASSERT_TRUE(movePointer(away));
    const std::optional<QRect> byWindow = popupFor(QStringLiteral(" :") + Shortcode);
    ASSERT_TRUE(byWindow);
    EXPECT_NEAR(byWindow->left(), window->left(), 16) << "not at the window's left edge";
    EXPECT_NEAR(byWindow->top(), window->bottom(), 48) << "not by the window's last line";
    closePopup();
}

// A VTE terminal (lxterminal) reports its cursor through the accessibility interface: the
// popup stands under the line being typed, on the first line as after scrolling, wherever
// the pointer is.
TEST_F(PopupPlacementTest, ATerminalGetsThePopupAtItsCursorLine)
{
    QTemporaryDir folder;
    auto terminal = openTerminal(folder.filePath(QStringLiteral("typed")));
    // Near the top of the screen, so that the last line has room below it.
    ASSERT_EQ(runTool(QStringLiteral("xdotool"),
                  { QStringLiteral("getactivewindow"), QStringLiteral("windowmove"), QStringLiteral("40"),
                      QStringLiteral("40") })
                  .exitCode,
        0);
    spin(500ms);
    const std::optional<QRect> window = activeWindow();
    ASSERT_TRUE(window);
    // Far from the cursor, which the pointer must not stand in for.
    ASSERT_TRUE(movePointer(window->center()));

    const std::optional<QRect> firstLine = popupFor(QStringLiteral(":") + Shortcode);
    ASSERT_TRUE(firstLine);
    EXPECT_GT(firstLine->top(), window->top()) << "above the terminal";
    // Under the menu bar and one line of 17 pixels.
    EXPECT_LT(firstLine->top(), window->top() + 90) << "not under the first line";
    closePopup();

    ASSERT_TRUE(pressKeys(QStringLiteral("Return ").repeated(40).trimmed()));
    const std::optional<QRect> lastLine = popupFor(QStringLiteral(":") + Shortcode);
    ASSERT_TRUE(lastLine);
    EXPECT_GE(lastLine->top(), window->bottom() - 4) << "above the last line";
    EXPECT_LE(lastLine->top(), window->bottom() + 8)
        << "the popup at " << lastLine->top() << ".." << lastLine->bottom()
        << " is not by the last line of the terminal ending at " << window->bottom();
    closePopup();
}

// xterm offers nothing to the accessibility interface: the window manager's window alone
// says where it is, and the popup stands at its last line.
TEST_F(PopupPlacementTest, XtermGetsThePopupAtItsLastLine)
{
    QTemporaryDir folder;
    auto xterm = openXterm(folder.filePath(QStringLiteral("typed")));
    const std::optional<QRect> window = activeWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(movePointer(window->center()));
    const std::optional<QRect> popup = popupFor(QStringLiteral(":") + Shortcode);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->left(), window->left() + 8, 2) << "not at the window's left edge";
    const bool below = popup->top() >= window->bottom() - 4;
    const bool above = popup->bottom() >= window->bottom() - 48 && popup->bottom() < window->bottom();
    EXPECT_TRUE(below || above) << "the popup at " << popup->top() << ".." << popup->bottom()
                                << " is not by the last line of the window ending at " << window->bottom();
    closePopup();
}

// Emacs offers no caret to the accessibility interface, and FocusWriter only a hidden tool
// bar at the screen's corner; neither is a terminal: the popup stands at the pointer over
// their window, never at a corner.
TEST_F(PopupPlacementTest, ApplicationsWithoutACaretGetThePopupAtThePointer)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Application>(const QString& file)> open;
    };
    const Case cases[] = {
        { "Emacs", [this](const QString& file) { return openEmacs(file); } },
        { "FocusWriter", [this](const QString& file) { return openFocusWriter(file); } },
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto application = c.open(folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".txt")));
        const std::optional<QRect> window = activeWindow();
        ASSERT_TRUE(window);
        const QPoint pointer = window->center() + QPoint(-100, 40);
        ASSERT_TRUE(movePointer(pointer));
        const std::optional<QRect> popup = popupFor(QStringLiteral(":") + Shortcode);
        ASSERT_TRUE(popup);
        EXPECT_NEAR(popup->left(), pointer.x(), 2) << "not at the pointer";
        EXPECT_GE(popup->top(), pointer.y()) << "above the pointer";
        EXPECT_LE(popup->top(), pointer.y() + 40)
            << "the popup at " << popup->top() << " is not under the pointer at " << pointer.y();
        closePopup();
    }
}

// GTK started with GDK_SCALE=2 counts two of the screen's pixels as one of its own and
// reports its caret in its own: taken as the screen's, the popup would open at half the
// caret's place, far above and left of the window.
TEST_F(PopupPlacementTest, AToolkitThatScalesItselfGetsThePopupAtItsCaret)
{
    qputenv("GDK_SCALE", "2");
    auto zenity = openZenity();
    qunsetenv("GDK_SCALE");
    const std::optional<QRect> window = activeWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(movePointer({ 5, 5 }));
    const std::optional<QRect> popup = popupFor(QStringLiteral("hi :") + Shortcode);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(window->contains(popup->topLeft()))
        << "the popup at (" << popup->left() << ", " << popup->top() << ") is not by the field in the window at ("
        << window->left() << ", " << window->top() << ") " << window->width() << " × " << window->height();
    EXPECT_GT(popup->left(), window->left() + 60) << "not after the typed text";
    closePopup();
}

} // namespace
} // namespace quorvel::test
