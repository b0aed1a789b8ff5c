// The popup window of the real program on a real desktop: where it opens, and that the
// application being typed into keeps the keyboard the whole time.
#include "DesktopTest.h"
#include "insertion/AccessibilityHelper.h"
#include "preferences/Preferences.h"
#include "support/Files.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>

namespace quorvel::test {
namespace {

// The popup's rows and what it adds around them.
constexpr int RowHeight = 36;
constexpr int PanelMargin = 64;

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

    std::optional<ShownWindow> waitForPopup(bool shown) { return m_x.waitForPopup(shown); }
    // The text of the focused field, as its application reports it.
    QString fieldText() { return focusedText(); }
    // Where the caret of the focused field is, as the program reads it.
    std::optional<QRect> caret()
    {
        const Platform platform = desktop().platform();
        const Preferences preferences(platform.userDefaults);
        const AccessibilityHelper helper(
            platform.accessibility, platform.workspace, platform.screens, platform.permissions, preferences);
        const std::optional<Rect> rect = helper.caretRect();
        if (!rect)
            return std::nullopt;
        return QRect(qRound(rect->x), qRound(rect->y), qRound(rect->width), qRound(rect->height));
    }

    TempHome m_home;
    QProcess m_quorvel;
    QByteArray m_log;
    XView m_x;
};

// The program sees a key when the application does, not after it: the caret it reads for the
// last key may be the one from before that key. The popup sits below one of the two, exactly.
TEST_F(PopupWindowDesktopTest, OpensBelowTheCaretAndTheFieldKeepsTheKeyboard)
{
    auto zenity = openZenity();
    const unsigned long focused = m_x.focus();
    // ":tada" finds one entry, ":tad" two: the popup's height shows which key the program has
    // handled, as it may lag behind the field.
    const auto rows = [](const ShownWindow& popup) { return (popup.geometry.height() - PanelMargin) / RowHeight; };
    const auto waitForRows = [&](int count) {
        std::optional<ShownWindow> popup;
        const bool shown = waitUntil(
            [&] {
                popup = m_x.waitForPopup(true, 0ms);
                return popup && rows(*popup) == count;
            },
            10s);
        EXPECT_TRUE(shown) << "no popup of " << count << " rows; " << (popup ? rows(*popup) : 0) << " shown\n"
                           << m_log.toStdString();
        return shown ? popup : std::nullopt;
    };
    ASSERT_TRUE(typeText(QStringLiteral(":tada")));
    ASSERT_TRUE(waitUntil([&] { return fieldText() == QStringLiteral(":tada"); }, 10s));
    ASSERT_TRUE(waitForRows(1));
    const std::optional<QRect> caretBefore = caret();
    ASSERT_TRUE(caretBefore);
    ASSERT_TRUE(pressKeys(QStringLiteral("BackSpace")));
    ASSERT_TRUE(waitUntil([&] { return fieldText() == QStringLiteral(":tad"); }, 10s));
    const std::optional<QRect> caretNow = caret();
    ASSERT_TRUE(caretNow);
    ASSERT_EQ(caretBefore->top(), caretNow->top()) << "one line of text";
    const std::optional<ShownWindow> popup = waitForRows(2);
    ASSERT_TRUE(popup);
    const auto belowCaret = [](const QRect& caret) { return QPoint(caret.left(), caret.bottom() + 1 + 4); };
    EXPECT_TRUE(
        popup->geometry.topLeft() == belowCaret(*caretNow) || popup->geometry.topLeft() == belowCaret(*caretBefore))
        << "the popup opened at (" << popup->geometry.left() << ", " << popup->geometry.top()
        << "), not 4 below the caret at (" << caretNow->left() << " or " << caretBefore->left() << ", "
        << caretNow->bottom() + 1 << ")";
    EXPECT_TRUE(popup->overrideRedirect) << "the window manager would manage (and focus) it";
    EXPECT_EQ(m_x.focus(), focused) << "the popup took the keyboard focus";

    // A click on the second row inserts it; the focus stays in the field.
    const QPoint secondRow = popup->geometry.topLeft() + QPoint(200, 28 + RowHeight + RowHeight / 2);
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
    EXPECT_TRUE(waitUntil([&] { return fieldText() == inserted + QStringLiteral(":smix"); }, 10s));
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
