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
#include <QTemporaryDir>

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
            return std::make_unique<EditorField>(openWindow(startEditor(file), editorTitle(file)), file, m_keyboard);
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

    // xterm speaks XIM; in UTF-8 mode with a fontconfig font (the core bitmap fonts are not
    // installed) it keeps the committed characters whole.
    static std::unique_ptr<Application> openXterm(const QString& file)
    {
        const QString title = uniqueTitle(QStringLiteral("QuorvelXterm"));
        return openWindow(std::make_unique<Application>(QStringLiteral("xterm"),
                              QStringList { QStringLiteral("-u8"), QStringLiteral("-fa"), QStringLiteral("Monospace"),
                                  QStringLiteral("-title"), title, QStringLiteral("-e"), QStringLiteral("sh"),
                                  QStringLiteral("-c"), QStringLiteral("stty -echoctl; cat > '%1'").arg(file) }),
            title);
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

} // namespace
} // namespace quorvel::test
