// The real program against real applications: the keyboard road from the trigger to the
// inserted text, as a user sees it.
#include "DesktopTest.h"
#include "QuorvelProgram.h"
#include "TextFields.h"
#include "support/Files.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <csignal>

namespace quorvel::test {
namespace {

const QString Shortcode = QStringLiteral("qvtest");
const QString Replacement = QStringLiteral("✓ done");
const QByteArray UsersClipboard = "the user's own clipboard";

class QuorvelEndToEndTest : public DesktopTest {
protected:
    void SetUp() override
    {
        m_quorvel = std::make_unique<QuorvelProgram>(m_home, UserSnippet { Shortcode, Replacement });
        ASSERT_TRUE(m_quorvel->waitForLog("[KeyboardMonitor] Event tap started"))
            << "Quorvel did not start its keyboard tap:\n"
            << m_quorvel->log().toStdString();
    }
    void TearDown() override
    {
        m_quorvel.reset();
        setLayout(QStringLiteral("us"));
    }
    // Types a shortcode and waits for the popup: once it shows, the program owns its keys, and a
    // key it owns reaches it only after every key typed before.
    void typeShortcode(const QString& text)
    {
        ASSERT_TRUE(typeText(text));
        ASSERT_TRUE(m_x.waitForPopup(true)) << "no popup\n" << m_quorvel->log().toStdString();
    }

    // Ends the terminal's line with Return and gives what its shell read, newline and all.
    static QString endTerminalLine(const QString& typed)
    {
        EXPECT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_TRUE(waitUntil([&] { return readFile(typed).endsWith('\n'); }, 10s));
        return QString::fromUtf8(readFile(typed));
    }

    TempHome m_home;
    std::unique_ptr<QuorvelProgram> m_quorvel;
    XView m_x;
};

TEST_F(QuorvelEndToEndTest, ConfirmingInAGtkEntryInsertsTheSnippetDirectly)
{
    struct Case {
        const char* name;
        const char* keys; // pressed to confirm; empty when the second trigger is typed
        const char* typed; // typed to confirm
    };
    const Case cases[] = { { "Return", "Return", "" }, { "Tab", "Tab", "" }, { "second trigger", "", ":" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto zenity = openZenity();
        typeShortcode(QStringLiteral("say :") + Shortcode);
        if (*c.keys)
            ASSERT_TRUE(pressKeys(QString::fromLatin1(c.keys)));
        else
            ASSERT_TRUE(typeText(QString::fromLatin1(c.typed)));
        const QString inserted = QStringLiteral("say ") + Replacement;
        EXPECT_TRUE(waitUntil([&] { return focusedText() == inserted; }, 10s)) << focusedText().toStdString();
        EXPECT_TRUE(zenity->isRunning()) << "the confirming key reached zenity";
        ASSERT_TRUE(typeText(QStringLiteral("!")));
        EXPECT_TRUE(waitUntil([&] { return focusedText() == inserted + QStringLiteral("!"); }, 10s));
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_EQ(printedLine(*zenity), QStringLiteral("say ") + Replacement + QStringLiteral("!"));
    }
}

// A snippet that arrives in the user file from outside (a sync tool renames its copy over
// the file) is offered and inserted without a restart.
TEST_F(QuorvelEndToEndTest, ASnippetSyncedFromElsewhereIsInsertedWithoutARestart)
{
    const QJsonObject synced { { QStringLiteral("id"), QStringLiteral("5D1C2B3A-0000-4000-8000-00000000CAFE") },
        { QStringLiteral("name"), QStringLiteral("Synced") }, { QStringLiteral("trigger"), QStringLiteral("qvsynced") },
        { QStringLiteral("replacement"), QStringLiteral("from the laptop") },
        { QStringLiteral("keywords"), QJsonArray {} }, { QStringLiteral("category"), QStringLiteral("Custom") },
        { QStringLiteral("isBuiltIn"), false } };
    const QString file = m_home.dataFolder() + QStringLiteral("/user-snippets.json");
    writeFile(file + QStringLiteral(".part"), QJsonDocument(QJsonArray { synced }).toJson());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".part"), file));
    ASSERT_TRUE(m_quorvel->waitForLog("Reloaded 1 user snippets changed outside Quorvel"))
        << m_quorvel->log().toStdString();

    auto zenity = openZenity();
    typeShortcode(QStringLiteral("say :qvsynced"));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return focusedText() == u"say from the laptop"; }, 10s)) << focusedText().toStdString();
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("say from the laptop"));
}

// Backspace right after the insertion puts the shortcode back and reaches zenity no further;
// after any other key it is an ordinary Backspace.
TEST_F(QuorvelEndToEndTest, BackspaceRightAfterAnExpansionUndoesIt)
{
    struct Case {
        const char* name;
        const char* confirm;
        const char* between; // keys pressed before the Backspace
        QString expected;
    };
    const Case cases[] = {
        { "Return", "Return", "", QStringLiteral("say :") + Shortcode },
        { "second trigger", "colon", "", QStringLiteral("say :") + Shortcode + QStringLiteral(":") },
        { "a key between", "Return", "exclam", QStringLiteral("say ") + Replacement },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto zenity = openZenity();
        typeShortcode(QStringLiteral("say :") + Shortcode);
        ASSERT_TRUE(pressKeys(QString::fromLatin1(c.confirm)));
        const QString inserted = QStringLiteral("say ") + Replacement;
        ASSERT_TRUE(waitUntil([&] { return focusedText() == inserted; }, 10s)) << focusedText().toStdString();
        if (*c.between) {
            ASSERT_TRUE(pressKeys(QString::fromLatin1(c.between)));
        }
        QElapsedTimer sinceBackspace;
        sinceBackspace.start();
        ASSERT_TRUE(pressKeys(QStringLiteral("BackSpace")));
        EXPECT_TRUE(waitUntil([&] { return focusedText() == c.expected; }, 10s)) << focusedText().toStdString() << "\n"
                                                                                 << m_quorvel->log().toStdString();
        std::printf("[ figure ] undo in zenity (%s): Backspace sent to the text read back %lld ms\n", c.name,
            static_cast<long long>(sinceBackspace.elapsed()));
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_EQ(printedLine(*zenity), c.expected);
    }
}

// The paste path undoes too: Backspaces take the snippet, and the shortcode goes back by paste,
// in a terminal and in a page.
TEST_F(QuorvelEndToEndTest, BackspaceUndoesAnExpansionByPaste)
{
    QTemporaryDir folder;
    {
        const QString typed = folder.filePath(QStringLiteral("typed"));
        auto terminal = openTerminal(typed);
        typeShortcode(QStringLiteral("x :") + Shortcode);
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        ASSERT_TRUE(waitUntil([&] { return focusedText().contains(QStringLiteral("x ") + Replacement); }, 20s));
        spin(500ms); // the clipboard is back: the paste is over
        ASSERT_TRUE(pressKeys(QStringLiteral("BackSpace")));
        spin(1s);
        EXPECT_EQ(endTerminalLine(typed), QStringLiteral("x :") + Shortcode + QStringLiteral("\n"))
            << m_quorvel->log().toStdString();
    }
    auto chromium = openChromium(folder.path());
    typeShortcode(QStringLiteral("x :") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage:x ") + Replacement; }, 20s))
        << chromiumTitle().toStdString();
    spin(500ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("BackSpace")));
    EXPECT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage:x :") + Shortcode; }, 20s))
        << chromiumTitle().toStdString() << "\n"
        << m_quorvel->log().toStdString();
}

// Qt counts its accessible text in UTF-16 units, so an emoji outside the first plane is two
// of them; the field must hold the whole emoji and its skin-tone modifier.
TEST_F(QuorvelEndToEndTest, QtLineEditGetsTheWholeEmoji)
{
    struct Case {
        const char* name;
        const char* keys;
        QString inserted;
    };
    const Case cases[] = { { "emoji", "Return", QStringLiteral("👍") },
        { "skin tone", "Right Right Return", QStringLiteral("👍🏻") } };
    // Qt applications expose AT-SPI only when told to at their start.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString title = uniqueTitle(QStringLiteral("QuorvelLineEdit"));
        auto field = std::make_unique<Application>(qEnvironmentVariable("QUORVEL_LINE_EDIT"), QStringList { title });
        const QString window = Application::waitForWindow(title);
        ASSERT_FALSE(window.isEmpty()) << field->errorOutput().toStdString();
        ASSERT_TRUE(Application::activate(window));
        // Qt gives its line edit no single-line state: AT-SPI's text role reads as a text area.
        ASSERT_TRUE(waitForFocusedRole(Role::TextArea)) << "the line edit exposes no focused text element";
        typeShortcode(QStringLiteral("ok :+1"));
        ASSERT_TRUE(pressKeys(QString::fromLatin1(c.keys)));
        const QString inserted = QStringLiteral("ok ") + c.inserted;
        EXPECT_TRUE(waitUntil([&] { return focusedText() == inserted; }, 10s)) << focusedText().toStdString() << "\n"
                                                                               << m_quorvel->log().toStdString();
        // Typing goes on after the emoji, not between its halves.
        ASSERT_TRUE(typeText(QStringLiteral("!")));
        EXPECT_TRUE(field->isRunning()) << "the confirming key reached the line edit";
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_EQ(printedLine(*field), inserted + QStringLiteral("!"));
    }
}

// A tone picked in the row goes in, is kept in the preferences file, and is what Return
// inserts for that emoji from then on.
TEST_F(QuorvelEndToEndTest, ATonePickedInAGtkEntryIsInsertedAgainNextTime)
{
    auto zenity = openZenity();
    typeShortcode(QStringLiteral("ok :+1"));
    ASSERT_TRUE(pressKeys(QStringLiteral("Right Right Right Return")));
    const QString toned = QStringLiteral("👍🏼");
    EXPECT_TRUE(waitUntil([&] { return focusedText() == QStringLiteral("ok ") + toned; }, 10s))
        << focusedText().toStdString() << "\n"
        << m_quorvel->log().toStdString();
    // The preferences file is written on a thread of its own, so it may trail the insertion.
    QByteArray preferences;
    EXPECT_TRUE(waitUntil(
        [&] {
            preferences = readFile(m_home.configHome() + QStringLiteral("/Quorvel/preferences.json"));
            return preferences.contains(QStringLiteral("👍=medium-light").toUtf8());
        },
        2s))
        << preferences.toStdString();

    typeShortcode(QStringLiteral(" :+1"));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    const QString both = QStringLiteral("ok ") + toned + QStringLiteral(" ") + toned;
    EXPECT_TRUE(waitUntil([&] { return focusedText() == both; }, 10s)) << focusedText().toStdString();
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), both);
}

TEST_F(QuorvelEndToEndTest, EscapeLeavesTheTypedTextAlone)
{
    auto zenity = openZenity();
    typeShortcode(QStringLiteral(":") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Escape")));
    EXPECT_FALSE(m_x.waitForPopup(false)) << "Escape left the popup open";
    EXPECT_TRUE(zenity->isRunning()) << "Escape reached zenity and closed it";
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral(":") + Shortcode);
}

// A terminal takes the paste path: Backspaces, then Control+Shift+V; the user's clipboard,
// text or image, is back afterwards.
// The picker key opens the popup with nothing typed; what is typed then stays with the
// popup, and the pick goes in at the caret with nothing deleted.
TEST_F(QuorvelEndToEndTest, ThePickerKeyInsertsAtTheCaretAndEscapeLeavesTheFieldAlone)
{
    auto zenity = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("say ")));
    ASSERT_TRUE(waitUntil([&] { return focusedText() == QStringLiteral("say "); }, 10s));
    ASSERT_TRUE(pressKeys(QStringLiteral("super+period")));
    ASSERT_TRUE(m_x.waitForPopup(true)) << "no picker\n" << m_quorvel->log().toStdString();
    ASSERT_TRUE(typeText(Shortcode));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    const QString inserted = QStringLiteral("say ") + Replacement;
    EXPECT_TRUE(waitUntil([&] { return focusedText() == inserted; }, 10s)) << focusedText().toStdString() << "\n"
                                                                           << m_quorvel->log().toStdString();
    ASSERT_FALSE(m_x.waitForPopup(false)) << "the popup stayed";

    ASSERT_TRUE(pressKeys(QStringLiteral("super+period")));
    ASSERT_TRUE(m_x.waitForPopup(true));
    ASSERT_TRUE(typeText(QStringLiteral("xyz")));
    ASSERT_TRUE(pressKeys(QStringLiteral("Escape")));
    ASSERT_FALSE(m_x.waitForPopup(false)) << "the popup stayed";
    ASSERT_TRUE(typeText(QStringLiteral("!")));
    EXPECT_TRUE(waitUntil([&] { return focusedText() == inserted + QStringLiteral("!"); }, 10s))
        << focusedText().toStdString();
    EXPECT_TRUE(zenity->isRunning()) << "Escape stayed with the picker";
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), inserted + QStringLiteral("!"));
}

TEST_F(QuorvelEndToEndTest, TerminalGetsTheSnippetByPasteAndTheClipboardComesBack)
{
    QImage image(12, 6, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    struct Case {
        const char* name;
        QString type;
        QByteArray bytes;
    };
    const Case cases[] = { { "text", QStringLiteral("UTF8_STRING"), QByteArray("the user's text") },
        { "image", QStringLiteral("image/png"), png } };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString offered = folder.filePath(QStringLiteral("offer-") + QString::fromLatin1(c.name));
        QFile file(offered);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        Application owner(QStringLiteral("xclip"),
            { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                c.type, QStringLiteral("-i"), offered });
        ASSERT_TRUE(waitUntil([&] { return clipboardData(c.type) == c.bytes; }, 5s));

        const QString typed = folder.filePath(QStringLiteral("typed-") + QString::fromLatin1(c.name));
        auto terminal = openTerminal(typed);
        typeShortcode(QStringLiteral("x :") + Shortcode);
        QElapsedTimer sinceReturn;
        sinceReturn.start();
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        // The terminal's screen shows the line as its device echoes it, the paste included.
        EXPECT_TRUE(waitUntil([&] { return focusedText().contains(QStringLiteral("x ") + Replacement); }, 20s))
            << focusedText().toStdString();
        const qint64 shown = sinceReturn.elapsed();
        EXPECT_TRUE(waitUntil([&] { return clipboardData(c.type) == c.bytes; }, 10s));
        std::printf("[ figure ] paste path (%s): Return to the text shown %lld ms, to the clipboard back %lld ms\n",
            c.name, static_cast<long long>(shown), static_cast<long long>(sinceReturn.elapsed()));
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_TRUE(waitUntil([&] { return readFile(typed).endsWith('\n'); }, 10s));
        EXPECT_EQ(QString::fromUtf8(readFile(typed)), QStringLiteral("x ") + Replacement + QStringLiteral("\n"))
            << m_quorvel->log().toStdString();
        EXPECT_TRUE(waitUntil([&] { return clipboardData(c.type) == c.bytes; }, 10s))
            << "the user's clipboard is not back";
    }
}

// A web page's field takes the paste path too, Control+V this time.
TEST_F(QuorvelEndToEndTest, WebPageGetsTheSnippetByPaste)
{
    QTemporaryDir folder;
    Application owner(QStringLiteral("xclip"),
        { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
            QStringLiteral("/etc/hostname") });
    const QByteArray earlier = readFile(QStringLiteral("/etc/hostname"));
    ASSERT_TRUE(waitUntil([&] { return clipboardData(QStringLiteral("UTF8_STRING")) == earlier; }, 5s));
    auto chromium = openChromium(folder.path());
    typeShortcode(QStringLiteral("x :") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage:x ") + Replacement; }, 20s))
        << chromiumTitle().toStdString() << "\n"
        << m_quorvel->log().toStdString();
    EXPECT_TRUE(waitUntil([&] { return clipboardData(QStringLiteral("UTF8_STRING")) == earlier; }, 10s))
        << "the user's clipboard is not back";
}

TEST_F(QuorvelEndToEndTest, GermanLayoutTypesTheTriggerItsOwnWay)
{
    ASSERT_TRUE(setLayout(QStringLiteral("de")));
    spin(300ms);
    auto zenity = openZenity();
    typeShortcode(QStringLiteral(":") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_TRUE(waitUntil([&] { return focusedText() == Replacement; }, 10s)) << focusedText().toStdString();
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), Replacement);
}

TEST_F(QuorvelEndToEndTest, PasswordFieldIsLeftAlone)
{
    auto zenity = openZenity({ QStringLiteral("--password") });
    ASSERT_TRUE(typeText(QStringLiteral(":") + Shortcode));
    EXPECT_FALSE(m_x.waitForPopup(true, 2s)) << "a popup opened over a password field";
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral(":") + Shortcode);
}

// Keys typed straight on after Return wait for the insertion and follow it, in the terminal
// (the paste path) and in a GTK field (direct insertion).
TEST_F(QuorvelEndToEndTest, KeysTypedStraightOnFollowTheInsertion)
{
    QTemporaryDir folder;
    const QString typed = folder.filePath(QStringLiteral("typed"));
    {
        auto terminal = openTerminal(typed);
        typeShortcode(QStringLiteral("abc :") + Shortcode);
        spin(300ms); // the entry holds the whole shortcode: what is timed is what follows Return
        ASSERT_TRUE(pressKeys(QStringLiteral("Return space d e f")));
        EXPECT_EQ(endTerminalLine(typed), QStringLiteral("abc ") + Replacement + QStringLiteral(" def\n"))
            << m_quorvel->log().toStdString();
    }
    auto zenity = openZenity();
    typeShortcode(QStringLiteral("abc :") + Shortcode);
    spin(300ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return space d e f")));
    EXPECT_TRUE(waitUntil([&] { return focusedText().endsWith(QStringLiteral("def")); }, 10s))
        << focusedText().toStdString();
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("abc ") + Replacement + QStringLiteral(" def"));
}

// A terminal whose screen has scrolled: the insertion does not depend on where the text stands.
TEST_F(QuorvelEndToEndTest, AScrolledTerminalGetsTheSnippet)
{
    QTemporaryDir folder;
    const QString typed = folder.filePath(QStringLiteral("typed"));
    auto terminal = openTerminal(typed);
    QStringList lines;
    for (int line = 0; line < 30; ++line)
        lines << QStringLiteral("l Return");
    ASSERT_TRUE(pressKeys(lines.join(QLatin1Char(' '))));
    typeShortcode(QStringLiteral("x :") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    spin(500ms);
    const QString all = endTerminalLine(typed);
    EXPECT_TRUE(all.endsWith(QStringLiteral("l\nx ") + Replacement + QStringLiteral("\n")))
        << all.right(60).toStdString();
}

// xterm binds no key to the clipboard, and Control+V scrolls in Emacs: the text is typed into
// them, emoji, skin tone and all, and the user's clipboard is left alone. Keys typed straight
// on after Return follow the typed text. Each application has a program of its own, which
// remembers no tone picked in the other.
enum class NoPasteChord { Xterm, Emacs };

class NoPasteChordTest : public QuorvelEndToEndTest, public ::testing::WithParamInterface<NoPasteChord> {
protected:
    std::unique_ptr<TextField> open(const QString& file)
    {
        if (GetParam() == NoPasteChord::Xterm)
            return std::make_unique<TerminalField>(openXterm(file), file, m_keyboard);
        const QString text = file + QStringLiteral(".txt");
        return std::make_unique<EmacsField>(openEmacs(text), text);
    }

    XKeyboard m_keyboard;
};

TEST_P(NoPasteChordTest, TheTextIsTyped)
{
    QTemporaryDir folder;
    const QString offered = folder.filePath(QStringLiteral("clipboard"));
    writeFile(offered, UsersClipboard);
    Application owner(QStringLiteral("xclip"),
        { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
            offered });
    ASSERT_TRUE(waitUntil([] { return clipboardData(QStringLiteral("UTF8_STRING")) == UsersClipboard; }));
    struct Case {
        const char* name;
        QString typed; // until the popup shows
        const char* keys; // then pressed in one run
        QString held;
    };
    const Case cases[] = {
        { "emoji", QStringLiteral("hello :smile"), "Return", QStringLiteral("hello 😄") },
        { "typing on", QStringLiteral("abc :smile"), "Return space d e f", QStringLiteral("abc 😄 def") },
        // Typed straight on while the emoji is typed, the last key still down as the hold
        // ends: its press typed again must not be lost, nor the Shift of the "+".
        { "typing on, shifted", QStringLiteral("hello :smile"), "Return space d e f space plus 1",
            QStringLiteral("hello 😄 def +1") },
        // The first Right opens the row on the plain emoji, the second moves to the lightest tone.
        { "skin tone", QStringLiteral("ok :+1"), "Right Right Return", QStringLiteral("ok 👍🏻") },
        { "snippet", QStringLiteral("x :") + Shortcode, "Return", QStringLiteral("x ") + Replacement },
    };
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TextField> field = open(folder.filePath(QStringLiteral("typed-%1").arg(++files)));
        spin(500ms);
        typeShortcode(c.typed);
        ASSERT_TRUE(pressKeys(QString::fromLatin1(c.keys)));
        EXPECT_EQ(field->contents(c.held), c.held) << m_quorvel->log().toStdString();
        EXPECT_EQ(clipboardData(QStringLiteral("UTF8_STRING")), UsersClipboard);
    }
}

std::string applicationName(const ::testing::TestParamInfo<NoPasteChord>& info)
{
    return info.param == NoPasteChord::Xterm ? "Xterm" : "Emacs";
}

INSTANTIATE_TEST_SUITE_P(
    Applications, NoPasteChordTest, ::testing::Values(NoPasteChord::Xterm, NoPasteChord::Emacs), applicationName);

// FocusWriter (Qt) reports no text field to the accessibility interface: the text is pasted,
// keys typed straight on after Return follow it, and the file it saves holds it all.
TEST_F(QuorvelEndToEndTest, FocusWriterKeepsTheKeysTypedStraightOnAfterTheEmoji)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    auto writer = openFocusWriter(file);
    typeShortcode(QStringLiteral("abc :smile"));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return space d e f")));
    // Control+S would pass the keys the insertion holds.
    spin(1500ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+s")));
    const QByteArray expected = QStringLiteral("abc 😄 def").toUtf8();
    EXPECT_TRUE(waitUntil([&] { return readFile(file) == expected; }, 10s)) << readFile(file).toStdString() << "\n"
                                                                            << m_quorvel->log().toStdString();
}

// GTK 4 takes no text through the accessibility interface: the paste path replaces exactly
// the shortcode, however the refused write left the field.
TEST_F(QuorvelEndToEndTest, Gtk4EditorGetsTheSnippetInPlaceOfTheShortcode)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    auto editor = openEditor(file);
    ASSERT_FALSE(HasFailure());
    spin(1s);
    typeShortcode(QStringLiteral("hello world :") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    spin(1500ms);
    // A second confirm, with a figure: the confirming key stays frozen while it is handled
    // (before, GTK 4's unanswered selection request held it to the watchdog's 200 ms).
    typeShortcode(QStringLiteral(" :") + Shortcode);
    FreezeProbe probe;
    spin(100ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    spin(1500ms);
    std::printf("[ figure ] GTK 4, second confirm: keyboard frozen for %lld us at the longest\n",
        static_cast<long long>(probe.longestFreeze().count()));
    XKeyboard keyboard;
    EditorField field(std::move(editor), file, keyboard);
    EXPECT_EQ(field.contents({}), QStringLiteral("hello world ") + Replacement + QStringLiteral(" ") + Replacement)
        << m_quorvel->log().toStdString();
}

// Prose with shortcodes in it, typed at 17 ms a key without waiting for the popup: every
// shortcode becomes its snippet and every other key stands where it was typed.
TEST_F(QuorvelEndToEndTest, FastProseWithShortcodesIsReadBackExactly)
{
    auto zenity = openZenity();
    const QString code = QStringLiteral(":") + Shortcode;
    ASSERT_TRUE(sendKeys({ typed(QStringLiteral("Hi ") + code), pressed(QStringLiteral("Return")),
                             typed(QStringLiteral(" then ") + code), pressed(QStringLiteral("Tab")),
                             typed(QStringLiteral(" and the end")) },
        17ms));
    const QString expected = QStringLiteral("Hi %1 then %1 and the end").arg(Replacement);
    EXPECT_TRUE(waitUntil([&] { return focusedText() == expected; }, 10s)) << focusedText().toStdString() << "\n"
                                                                           << m_quorvel->log().toStdString();
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), expected);
}

// The target stops answering after Return; the user moves to another window and types there.
// Nothing of the insertion may land in that window, however late the target lets it go.
TEST_F(QuorvelEndToEndTest, AnInsertionNeverLandsInTheWindowTheUserMovedTo)
{
    auto target = openZenity();
    typeShortcode(QStringLiteral(":") + Shortcode);
    spin(200ms);
    ::kill(pid_t(target->pid()), SIGSTOP);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    spin(300ms);
    auto other = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("important")));
    spin(3s);
    ::kill(pid_t(target->pid()), SIGCONT);
    spin(2s);
    EXPECT_EQ(focusedText(), QStringLiteral("important")) << m_quorvel->log().toStdString();
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*other), QStringLiteral("important"));
}

// Someone copies while the paste is under way: their copy is what the clipboard keeps, and it
// is never pasted in place of the snippet.
TEST_F(QuorvelEndToEndTest, ACopyDuringThePasteWins)
{
    QTemporaryDir folder;
    const QString typed = folder.filePath(QStringLiteral("typed"));
    auto terminal = openTerminal(typed);
    typeShortcode(QStringLiteral("x :") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    const QString offered = folder.filePath(QStringLiteral("offer"));
    QFile file(offered);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("copied meanwhile");
    file.close();
    Application owner(QStringLiteral("xclip"),
        { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
            offered });
    spin(2s);
    EXPECT_EQ(clipboardData(QStringLiteral("UTF8_STRING")), QByteArray("copied meanwhile"));
    const QString line = endTerminalLine(typed);
    EXPECT_FALSE(line.contains(QStringLiteral("copied meanwhile"))) << line.toStdString();
    std::printf(
        "[ figure ] the terminal's line after a copy during the paste: %s\n", line.trimmed().toUtf8().constData());
}

// Clipboard managers that record every change, one of which knows no common mark for secrets:
// the inserted text never joins their history.
TEST_F(QuorvelEndToEndTest, ClipboardManagersKeepNoInsertedText)
{
    QTemporaryDir folder;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("COPYQ_SETTINGS_PATH", folder.filePath(QStringLiteral("copyq")).toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    const QStringList session { QStringLiteral("-s"), QStringLiteral("quorveltest") };
    Application copyq(QStringLiteral("copyq"), session);
    Application parcellite(QStringLiteral("parcellite"), { QStringLiteral("-n") });
    qputenv("XDG_DATA_HOME", dataHome);
    auto history = [&] {
        return runTool(QStringLiteral("copyq"),
            QStringList(session)
                << QStringLiteral("eval")
                << QStringLiteral("var r = []; for (var i = 0; i < size(); ++i) r.push(str(read(i))); r.join('|')"))
            .output;
    };
    ASSERT_TRUE(waitUntil(
        [&] { return runTool(QStringLiteral("copyq"), QStringList(session) << QStringLiteral("size")).exitCode == 0; },
        20s))
        << "CopyQ did not start";
    spin(1s); // parcellite too
    Application owner(QStringLiteral("xclip"),
        { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
            QStringLiteral("/etc/hostname") });
    ASSERT_TRUE(waitUntil([&] { return history().contains(readFile(QStringLiteral("/etc/hostname")).trimmed()); }, 10s))
        << "CopyQ does not record the clipboard: " << history().toStdString();

    const QString typed = folder.filePath(QStringLiteral("typed"));
    auto terminal = openTerminal(typed);
    typeShortcode(QStringLiteral("x :") + Shortcode);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return focusedText().contains(Replacement); }, 20s)) << focusedText().toStdString();
    spin(2s);
    EXPECT_FALSE(history().contains(Replacement.toUtf8())) << history().toStdString();
    const QByteArray parcelliteHistory = readFile(folder.filePath(QStringLiteral("data/parcellite/history")));
    EXPECT_FALSE(parcelliteHistory.contains(Replacement.toUtf8())) << "parcellite keeps it";
}

// A page script turns the focused input into a password field while the popup shows. The
// letter that makes it one is typed only once the popup is seen over the text field: typed
// straight on, the popup may be gone again before it could be seen. Return then reaches the
// page and nothing goes in, whether more was typed first or the popup still shows.
TEST_F(QuorvelEndToEndTest, AFieldThatBecomesAPasswordFieldIsLeftAlone)
{
    struct Case {
        const char* name;
        const char* typedOn; // typed into the password field before Return
    };
    const Case cases[] = { { "typed on", "test" }, { "Return at once", "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        auto chromium = openChromium(folder.path(),
            QStringLiteral(
                "field.addEventListener('input', () => { if (field.value.endsWith(':qv')) field.type = 'password'; "
                "});"
                "field.addEventListener('keydown', e => { if (e.key === 'Enter') document.title = "
                "'QuorvelPage-enter'; });"));
        typeShortcode(QStringLiteral("x :q"));
        ASSERT_TRUE(typeText(QStringLiteral("v")));
        ASSERT_TRUE(waitForFocusedRole(Role::PasswordField)) << "the page did not make the field a password field";
        if (*c.typedOn) {
            ASSERT_TRUE(typeText(QString::fromLatin1(c.typedOn)));
            const QString typed = QStringLiteral("QuorvelPage:x :qv") + QString::fromLatin1(c.typedOn);
            EXPECT_TRUE(waitUntil([&] { return chromiumTitle() == typed; }, 10s)) << chromiumTitle().toStdString();
            EXPECT_FALSE(m_x.waitForPopup(false, 5s)) << "the popup stayed over a password field";
        }
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        EXPECT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage-enter"); }, 10s))
            << "Return did not reach the page: " << chromiumTitle().toStdString() << "\n"
            << m_quorvel->log().toStdString();
        EXPECT_FALSE(m_x.waitForPopup(false, 5s)) << "the popup stayed over a password field";
        spin(1s);
        EXPECT_EQ(chromiumTitle(), QStringLiteral("QuorvelPage-enter"))
            << "something was inserted into the password field";
    }
}

// The focused application stops while the popup owns the keys: the confirming Return's
// handler waits on it (every accessibility call until its timeout), yet the keyboard is free
// again long before the handler returns. How long it was held is printed as a figure, not
// asserted.
TEST_F(QuorvelEndToEndTest, KeyboardComesBackWhenTheFocusedApplicationHangs)
{
    auto zenity = openZenity();
    typeShortcode(QStringLiteral(":") + Shortcode);
    // The caret is read once more shortly after the keystroke that showed the popup; a stop
    // before that read would hold the handler before Return, and Return would pass unseen.
    spin(200ms);
    ::kill(pid_t(zenity->pid()), SIGSTOP);
    FreezeProbe probe;
    spin(100ms);
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    spin(2s);
    EXPECT_TRUE(probe.sawFreeze());
    EXPECT_LT(probe.longestFreeze(), 500ms) << "the keyboard waited for the stopped application";
    std::printf("[ figure ] keyboard held for %lld us while the focused application was stopped\n",
        static_cast<long long>(probe.longestFreeze().count()));
    ::kill(pid_t(zenity->pid()), SIGCONT);
    spin(500ms);
    EXPECT_TRUE(m_quorvel->isRunning());
    EXPECT_TRUE(zenity->isRunning());
}

} // namespace
} // namespace quorvel::test
