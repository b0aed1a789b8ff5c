// Applications of every toolkit on the headless X desktop with ibus-daemon
// (scripts/headless-desktop --ibus), started with the input-method environment: first plain
// typing through the daemon with no engine, then the real program serving its engine. What
// each application holds is read back its own way.
#include "DesktopTest.h"
#include "IBusDaemon.h"
#include "QuorvelProgram.h"
#include "TextFields.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace quorvel::test {
namespace {

enum class Kind { Zenity, TextEditor, Lxterminal, Xterm, QtLineEdit, Chromium };

const Kind EveryKind[]
    = { Kind::Zenity, Kind::TextEditor, Kind::Lxterminal, Kind::Xterm, Kind::QtLineEdit, Kind::Chromium };

std::string nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Zenity:
        return "Zenity";
    case Kind::TextEditor:
        return "TextEditor";
    case Kind::Lxterminal:
        return "Lxterminal";
    case Kind::Xterm:
        return "Xterm";
    case Kind::QtLineEdit:
        return "QtLineEdit";
    case Kind::Chromium:
        return "Chromium";
    }
    return {};
}

// The page mirrors its field into the window's title.
class PageField final : public TextField {
public:
    PageField(std::unique_ptr<Application> application, std::function<QString()> title)
        : m_application(std::move(application))
        , m_title(std::move(title))
    {
    }
    std::optional<QString> contents(const QString& expected) override
    {
        const QString wanted = QStringLiteral("QuorvelPage:") + expected;
        QString title;
        waitUntil(
            [&] {
                title = m_title();
                return title == wanted;
            },
            10s);
        return title.startsWith(QStringLiteral("QuorvelPage:")) ? std::optional<QString>(title.mid(12)) : std::nullopt;
    }
    // A Return in the page's lone field shows nowhere.
    bool sawReturnAfter(const QString&) override { return false; }

private:
    std::unique_ptr<Application> m_application;
    std::function<QString()> m_title;
};

class X11InputMethodTest : public DesktopTest {
protected:
    // The application started, its window active, and its field's input context the one the
    // daemon has focused: from here on its keys pass through ibus-daemon.
    std::unique_ptr<TextField> open(Kind kind)
    {
        const QString before = IBusDaemon::currentInputContext();
        std::unique_ptr<TextField> field = start(kind);
        EXPECT_TRUE(IBusDaemon::waitForNewInputContext(before))
            << nameOf(kind) << " never focused an input context of ibus-daemon";
        return field;
    }

    QTemporaryDir m_folder;
    XKeyboard m_keyboard;

private:
    std::unique_ptr<TextField> start(Kind kind)
    {
        const QString file = m_folder.filePath(QStringLiteral("typed-%1").arg(++m_files));
        switch (kind) {
        case Kind::Zenity:
            return std::make_unique<PrintedField>(openZenity(), m_keyboard);
        case Kind::TextEditor:
            return std::make_unique<EditorField>(openEditor(file), file, m_keyboard);
        case Kind::Lxterminal:
            return std::make_unique<TerminalField>(openTerminal(file), file, m_keyboard);
        case Kind::Xterm:
            return std::make_unique<TerminalField>(openXterm(file), file, m_keyboard);
        case Kind::QtLineEdit:
            return std::make_unique<PrintedField>(openLineEdit(), m_keyboard);
        case Kind::Chromium:
            QDir().mkpath(file);
            return std::make_unique<PageField>(openChromium(file), &DesktopTest::chromiumTitle);
        }
        return nullptr;
    }

    static std::unique_ptr<Application> openWindow(std::unique_ptr<Application> application, const QString& title)
    {
        const QString window = Application::waitForWindow(title);
        EXPECT_FALSE(window.isEmpty()) << "no window " << title.toStdString() << "\n"
                                       << application->errorOutput().toStdString();
        if (!window.isEmpty())
            Application::activate(window);
        return application;
    }

    // The editor's window can come up with another of its widgets focused, whose input context
    // the daemon focuses first; the document's view takes the focus a moment later, and keys
    // typed in between never reach the document in order. Typing waits for the view.
    std::unique_ptr<Application> openEditor(const QString& file)
    {
        std::unique_ptr<Application> editor = openWindow(startEditor(file), editorTitle(file));
        EXPECT_TRUE(waitForFocusedRole(Role::TextArea)) << "the editor's document never had the accessibility focus";
        return editor;
    }

    static std::unique_ptr<Application> openLineEdit()
    {
        const QString title = uniqueTitle(QStringLiteral("QuorvelLineEdit"));
        return openWindow(
            std::make_unique<Application>(qEnvironmentVariable("QUORVEL_LINE_EDIT"), QStringList { title }), title);
    }

    int m_files = 0;
};

TEST_F(X11InputMethodTest, TypedTextReachesEveryToolkitThroughTheDaemon)
{
    const QString text = QStringLiteral("Plain words: 123, done!");
    for (const Kind kind : EveryKind) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = open(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(text) }));
        EXPECT_EQ(field->contents(text), text);
    }
}

TEST_F(X11InputMethodTest, ReturnReachesTheApplicationsThatShowIt)
{
    for (const Kind kind : { Kind::Zenity, Kind::QtLineEdit, Kind::Lxterminal, Kind::Xterm, Kind::TextEditor }) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = open(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral("line")), pressed(QStringLiteral("Return")) }));
        EXPECT_TRUE(field->sawReturnAfter(QStringLiteral("line")));
    }
}

// The real program serving its engine, selected as a user would with `ibus engine quorvel`
// once the program has registered it. The user's clipboard is set before every case and
// must be the same after it: the engine commits text, it never pastes.
class X11QuorvelEngineTest : public X11InputMethodTest {
protected:
    void SetUp() override
    {
        m_quorvel = std::make_unique<QuorvelProgram>(m_home);
        ASSERT_TRUE(waitUntil([] { return IBusDaemon::busNames().contains(ComponentName); }, 15s))
            << "Quorvel never registered its engine with ibus-daemon:\n"
            << m_quorvel->log().toStdString();
        const QString offered = m_folder.filePath(QStringLiteral("clipboard"));
        QFile file(offered);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(UsersClipboard);
        file.close();
        m_clipboardOwner = std::make_unique<Application>(QStringLiteral("xclip"),
            QStringList { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-i"), offered });
        ASSERT_TRUE(waitUntil([] { return clipboardData(QStringLiteral("UTF8_STRING")) == UsersClipboard; }, 5s));
    }
    void TearDown() override { EXPECT_EQ(clipboardData(QStringLiteral("UTF8_STRING")), UsersClipboard); }

    // The application with the engine serving its field.
    std::unique_ptr<TextField> openWithEngine(Kind kind)
    {
        std::unique_ptr<TextField> field = open(kind);
        EXPECT_TRUE(IBusDaemon::selectEngine(QStringLiteral("quorvel")));
        return field;
    }

    static inline const QString ComponentName = QStringLiteral("org.freedesktop.IBus.Quorvel");
    static inline const QByteArray UsersClipboard = "the user's own clipboard";

    TempHome m_home;
    std::unique_ptr<QuorvelProgram> m_quorvel;
    std::unique_ptr<Application> m_clipboardOwner;
};

// Typed in one run of xdotool: keys typed straight after a confirming key follow it with no
// pause but the 30 ms between keys.
struct Typing {
    const char* name;
    std::vector<KeyStep> keys;
    QString held;
};

const std::vector<Typing>& typings()
{
    static const std::vector<Typing> all {
        { "Return", { typed(QStringLiteral("hello :smile")), pressed(QStringLiteral("Return")) },
            QStringLiteral("hello 😄") },
        { "Tab", { typed(QStringLiteral(":+1")), pressed(QStringLiteral("Tab")) }, QStringLiteral("👍") },
        { "SecondTrigger", { typed(QStringLiteral("hi :smile:")) }, QStringLiteral("hi 😄") },
        // The first Right opens the row on the plain emoji, the second moves to the lightest tone.
        { "SkinTone", { typed(QStringLiteral(":+1")), pressed(QStringLiteral("Right Right Return")) },
            QStringLiteral("👍🏻") },
        { "Kaomoji", { typed(QStringLiteral(":shrugging")), pressed(QStringLiteral("Return")) },
            QStringLiteral("¯\\_(ツ)_/¯") },
        { "TypingOn",
            { typed(QStringLiteral("abc :smile")), pressed(QStringLiteral("Return")), typed(QStringLiteral(" def")) },
            QStringLiteral("abc 😄 def") },
        // Backspace right after the expansion puts back what was typed, and goes no further.
        { "Undo", { typed(QStringLiteral("hi :smile")), pressed(QStringLiteral("Return BackSpace")) },
            QStringLiteral("hi :smile") },
        // An emoji of two code points: one Backspace in a browser, two elsewhere.
        { "UndoTwoCodePoints", { typed(QStringLiteral("hi :heart")), pressed(QStringLiteral("Return BackSpace")) },
            QStringLiteral("hi :heart") },
        { "UndoSecondTrigger", { typed(QStringLiteral("hi :smile:")), pressed(QStringLiteral("BackSpace")) },
            QStringLiteral("hi :smile:") },
        // The picker key: the engine sees it itself, the query stays out of the field, the
        // pick is committed where the caret is, and Escape leaves the field as it was.
        { "Picker",
            { typed(QStringLiteral("hi ")), pressed(QStringLiteral("super+period")), typed(QStringLiteral("smile")),
                pressed(QStringLiteral("Return")) },
            QStringLiteral("hi 😄") },
        { "PickerEscape",
            { typed(QStringLiteral("hi ")), pressed(QStringLiteral("super+period")), typed(QStringLiteral("smi")),
                pressed(QStringLiteral("Escape")), typed(QStringLiteral("x")) },
            QStringLiteral("hi x") },
        { "NoUndoAfterAnotherKey",
            { typed(QStringLiteral("hi :smile")), pressed(QStringLiteral("Return x BackSpace")) },
            QStringLiteral("hi 😄") },
    };
    return all;
}

// Every case in zenity; a few in each other toolkit.
struct Toolkit {
    Kind kind;
    std::vector<std::string> cases; // empty for all
};

std::string caseName(const ::testing::TestParamInfo<Toolkit>& info)
{
    return nameOf(info.param.kind);
}

class X11QuorvelEngineCases : public X11QuorvelEngineTest, public ::testing::WithParamInterface<Toolkit> { };

TEST_P(X11QuorvelEngineCases, ShortcodesBecomeTheirText)
{
    for (const Typing& typing : typings()) {
        const std::vector<std::string>& wanted = GetParam().cases;
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), typing.name) == wanted.end())
            continue;
        SCOPED_TRACE(typing.name);
        const std::unique_ptr<TextField> field = openWithEngine(GetParam().kind);
        ASSERT_TRUE(m_keyboard.send(typing.keys));
        EXPECT_EQ(field->contents(typing.held), typing.held) << m_quorvel->log().toStdString();
        EXPECT_EQ(clipboardData(QStringLiteral("UTF8_STRING")), UsersClipboard);
    }
}

INSTANTIATE_TEST_SUITE_P(Toolkits, X11QuorvelEngineCases,
    ::testing::Values(Toolkit { Kind::Zenity, {} },
        Toolkit { Kind::TextEditor, { "Return", "TypingOn", "Undo", "Picker" } },
        Toolkit { Kind::Lxterminal, { "Return", "TypingOn", "Undo", "UndoTwoCodePoints" } },
        Toolkit { Kind::Xterm, { "Return", "Kaomoji", "TypingOn", "Undo", "UndoTwoCodePoints", "Picker" } },
        Toolkit {
            Kind::QtLineEdit, { "Return", "Tab", "SkinTone", "TypingOn", "Undo", "UndoTwoCodePoints", "Picker" } },
        Toolkit { Kind::Chromium, { "Return", "TypingOn", "Undo", "UndoTwoCodePoints" } }),
    caseName);

// A shortcode that matches nothing ends as typed, and the Return that ends it reaches the
// application after it.
TEST_F(X11QuorvelEngineTest, AMissLetsReturnReachTheApplication)
{
    for (const Kind kind : { Kind::Zenity, Kind::QtLineEdit, Kind::Lxterminal, Kind::Xterm }) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = openWithEngine(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(QStringLiteral(":zzzq")), pressed(QStringLiteral("Return")) }));
        EXPECT_TRUE(field->sawReturnAfter(QStringLiteral(":zzzq"))) << m_quorvel->log().toStdString();
    }
}

} // namespace
} // namespace quorvel::test
