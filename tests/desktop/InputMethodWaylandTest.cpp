// zenity (GTK3) and gnome-text-editor (GTK4) as native Wayland clients of a headless GNOME
// Shell (scripts/headless-gnome), typed into through the compositor's virtual keyboard: plain
// typing with the keyboard layout as the input source, then Quorvel's engine as the input
// source, with the shell drawing its candidate list. What each application holds is read
// back its own way.
#include "GnomeSession.h"
#include "IBusDaemon.h"
#include "QuorvelProgram.h"
#include "support/Printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <gtest/gtest.h>

namespace quorvel::test {
namespace {

enum class Kind { Zenity, TextEditor };

std::string nameOf(Kind kind)
{
    return kind == Kind::Zenity ? "Zenity" : "TextEditor";
}

class WaylandInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) << "run inside scripts/headless-gnome";
        ASSERT_TRUE(m_keyboard.isReady()) << "no virtual keyboard from org.gnome.Mutter.RemoteDesktop";
    }

    // The application started and its window focused by the shell.
    std::unique_ptr<TextField> open(Kind kind)
    {
        const QString file = m_folder.filePath(QStringLiteral("typed-%1.txt").arg(++m_files));
        const QString title = kind == Kind::Zenity
            ? QStringLiteral("QuorvelZenity-") + QUuid::createUuid().toString(QUuid::Id128).left(8)
            : editorTitle(file);
        std::unique_ptr<Application> application = kind == Kind::Zenity
            ? std::make_unique<Application>(
                QStringLiteral("zenity"), QStringList { QStringLiteral("--entry"), QStringLiteral("--title"), title })
            : startEditor(file);
        EXPECT_TRUE(GnomeShell::waitForFocusedWindow(title)) << nameOf(kind) << " never had the focus; the shell's is "
                                                             << GnomeShell::focusedWindowTitle().toStdString() << "\n"
                                                             << application->errorOutput().toStdString();
        // The field takes keys a moment after its window has the focus.
        spin(500ms);
        if (kind == Kind::Zenity)
            return std::make_unique<PrintedField>(std::move(application), m_keyboard);
        return std::make_unique<EditorField>(std::move(application), file, m_keyboard);
    }

    RemoteKeyboard m_keyboard;
    QTemporaryDir m_folder;
    int m_files = 0;
};

TEST_F(WaylandInputTest, TypedTextReachesNativeWaylandClients)
{
    ASSERT_TRUE(GnomeShell::activateInputSource(QStringLiteral("us")));
    const QString text = QStringLiteral("Plain words: 123, done!");
    for (const Kind kind : { Kind::Zenity, Kind::TextEditor }) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = open(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(text) }));
        EXPECT_EQ(field->contents(text), text);
    }
}

// Quorvel's engine as the input source: the shell's ibus-daemon starts the program from the
// build's component file, and the shell draws the candidates at the caret.
class WaylandQuorvelEngineTest : public WaylandInputTest {
protected:
    void SetUp() override
    {
        WaylandInputTest::SetUp();
        QuorvelProgram::completeOnboarding(qEnvironmentVariable("XDG_CONFIG_HOME"));
        ASSERT_TRUE(GnomeShell::activateInputSource(QStringLiteral("quorvel")))
            << "GNOME Shell offers no input source quorvel; the one in use is "
            << GnomeShell::currentInputSource().toStdString();
        ASSERT_TRUE(waitUntil(
            [] { return IBusDaemon::busNames().contains(QStringLiteral("org.freedesktop.IBus.Quorvel")); }, 15s))
            << "ibus-daemon never started Quorvel for its engine";
    }

    // Under the build folder, for a person to look at.
    static QString screenshotPath(Kind kind)
    {
        const QString folder = qEnvironmentVariable("QUORVEL_SCREENSHOTS", QDir::tempPath());
        QDir().mkpath(folder);
        return QDir(folder).filePath(
            QStringLiteral("wayland-candidates-%1.png").arg(QString::fromStdString(nameOf(kind))));
    }
};

TEST_F(WaylandQuorvelEngineTest, ShortcodeBecomesItsEmojiAndTypingGoesOn)
{
    const QString held = QStringLiteral("hi 😄 there");
    for (const Kind kind : { Kind::Zenity, Kind::TextEditor }) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = open(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("hi :smile")) }));
        EXPECT_TRUE(waitUntil(&GnomeShell::candidatesShown, 10s)) << "the shell never showed the candidate list";
        const QString shot = screenshotPath(kind);
        EXPECT_TRUE(GnomeShell::screenshot(shot));
        std::printf("[ screenshot ] %s\n", qPrintable(shot));
        ASSERT_TRUE(m_keyboard.send({ pressed(QStringLiteral("Return")), typed(QStringLiteral(" there")) }));
        EXPECT_EQ(field->contents(held), held);
    }
}

// The picker key reaches the engine through the shell: the list opens with nothing typed,
// the query shows in the list alone, and the pick is committed at the caret.
TEST_F(WaylandQuorvelEngineTest, ThePickerKeyOpensTheListAndCommitsThePick)
{
    const QString held = QStringLiteral("hi 😄");
    for (const Kind kind : { Kind::Zenity, Kind::TextEditor }) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = open(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("hi ")), pressed(QStringLiteral("super+period")) }));
        EXPECT_TRUE(waitUntil(&GnomeShell::candidatesShown, 10s)) << "the shell never showed the picker's list";
        // Without matches the list stays, saying so, until the query finds some again.
        ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("zzq")) }));
        EXPECT_FALSE(waitUntil([] { return !GnomeShell::candidatesShown(); }, 1s)) << "the list went away";
        ASSERT_TRUE(m_keyboard.send({ pressed(QStringLiteral("BackSpace BackSpace BackSpace")) }));
        ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("smile")) }));
        const QString shot = screenshotPath(kind).replace(QStringLiteral(".png"), QStringLiteral("-picker.png"));
        EXPECT_TRUE(GnomeShell::screenshot(shot));
        std::printf("[ screenshot ] %s\n", qPrintable(shot));
        ASSERT_TRUE(m_keyboard.send({ pressed(QStringLiteral("Return")) }));
        EXPECT_EQ(field->contents(held), held);
    }
}

// A tone picked in the shell's list is what the list offers first next time, and what Return
// commits. The program keeps it for the rest of the session: no other test types a hand.
TEST_F(WaylandQuorvelEngineTest, APickedSkinToneIsOfferedAndCommittedNextTime)
{
    const QString toned = QStringLiteral("👍🏼");
    const QString held = QStringLiteral("ok ") + toned + QStringLiteral(" ") + toned;
    const std::unique_ptr<TextField> field = open(Kind::Zenity);
    ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("ok :+1")) }));
    ASSERT_TRUE(waitUntil(&GnomeShell::candidatesShown, 10s)) << "the shell never showed the candidate list";
    ASSERT_TRUE(
        m_keyboard.send({ pressed(QStringLiteral("Right Right Right Return")), typed(QStringLiteral(" :+1")) }));
    EXPECT_TRUE(waitUntil(&GnomeShell::candidatesShown, 10s));
    const QString shot = screenshotPath(Kind::Zenity).replace(QStringLiteral(".png"), QStringLiteral("-toned.png"));
    EXPECT_TRUE(GnomeShell::screenshot(shot));
    std::printf("[ screenshot ] %s\n", qPrintable(shot));
    ASSERT_TRUE(m_keyboard.send({ pressed(QStringLiteral("Return")) }));
    EXPECT_EQ(field->contents(held), held);
}

// Backspace right after the expansion puts back what was typed, through the shell's input
// method; after another key it is an ordinary Backspace.
TEST_F(WaylandQuorvelEngineTest, BackspaceRightAfterAnExpansionUndoesIt)
{
    struct Case {
        const char* name;
        const char* keys; // pressed after the shortcode
        QString held;
    };
    const Case cases[] = {
        { "undo", "Return BackSpace", QStringLiteral("hi :smile") },
        { "a key between", "Return x BackSpace", QStringLiteral("hi 😄") },
    };
    for (const Kind kind : { Kind::Zenity, Kind::TextEditor }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(nameOf(kind) + ", " + c.name);
            const std::unique_ptr<TextField> field = open(kind);
            ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("hi :smile")) }));
            EXPECT_TRUE(waitUntil(&GnomeShell::candidatesShown, 10s));
            ASSERT_TRUE(m_keyboard.send({ pressed(QString::fromLatin1(c.keys)) }));
            EXPECT_EQ(field->contents(c.held), c.held);
        }
    }
}

} // namespace
} // namespace quorvel::test
