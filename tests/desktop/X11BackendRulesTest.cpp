// Rules of the X11 backend that need no display: toolkit text positions, application
// identifiers from .desktop files, the autostart entry, and screen coordinates.
#include "platform/common/DesktopEntries.h"
#include "platform/common/XdgLoginItem.h"
#include "platform/x11/AnswerWatch.h"
#include "platform/x11/TextOffsets.h"
#include "support/Files.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvel::x11 {
namespace {

TEST(TextOffsetsTest, ToolkitsCountAsTheyDo)
{
    struct Case {
        const char* name;
        const char* version;
        TextUnits expected;
    };
    const Case cases[] = {
        { "GTK", "3.24.38", { TextUnits::Offset::CodePoints, TextUnits::Length::Utf8Bytes } },
        { "gtk", "4.10.0", { TextUnits::Offset::CodePoints, TextUnits::Length::CodePoints } },
        { "Qt", "6.4.2", { TextUnits::Offset::Utf16, TextUnits::Length::Utf16 } },
        { "Gecko", "115", { TextUnits::Offset::Utf16, TextUnits::Length::Utf16 } },
        { "VCL", "7.5", { TextUnits::Offset::Utf16, TextUnits::Length::Utf8Bytes } },
        { "Chromium", "120", { TextUnits::Offset::CodePoints, TextUnits::Length::CodePoints } },
        { "", "", { TextUnits::Offset::CodePoints, TextUnits::Length::CodePoints } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textUnitsFor(QString::fromLatin1(c.name), QString::fromLatin1(c.version)), c.expected);
    }
}

// "a😀b🎉" is a(1) 😀(2) b(1) 🎉(2) in UTF-16 and four code points.
TEST(TextOffsetsTest, PositionsTranslateBothWaysAroundSurrogatePairs)
{
    const QString text = QString::fromUtf8("a😀b🎉");
    struct Case {
        long long utf16;
        long long codePoints;
    };
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 3, 2 }, { 4, 3 }, { 6, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf16);
        EXPECT_EQ(toToolkitOffset(text, c.utf16, TextUnits::Offset::CodePoints), c.codePoints);
        EXPECT_EQ(fromToolkitOffset(text, c.codePoints, TextUnits::Offset::CodePoints), c.utf16);
        EXPECT_EQ(toToolkitOffset(text, c.utf16, TextUnits::Offset::Utf16), c.utf16);
        EXPECT_EQ(fromToolkitOffset(text, c.utf16, TextUnits::Offset::Utf16), c.utf16);
    }
    // Inside a pair counts as its start; past either end is clamped.
    EXPECT_EQ(toToolkitOffset(text, 2, TextUnits::Offset::CodePoints), 1);
    EXPECT_EQ(toToolkitOffset(text, 99, TextUnits::Offset::CodePoints), 4);
    EXPECT_EQ(toToolkitOffset(text, -3, TextUnits::Offset::CodePoints), 0);
    EXPECT_EQ(fromToolkitOffset(text, 99, TextUnits::Offset::CodePoints), 6);
    EXPECT_EQ(fromToolkitOffset(text, -1, TextUnits::Offset::Utf16), 0);
}

// The text before a caret is read a little longer than asked and cut to whole characters.
TEST(TextOffsetsTest, TheEndOfAReadIsCutToWholeCharacters)
{
    const QString text = QString::fromUtf8("a😀b🎉");
    struct Case {
        qsizetype length;
        const char* expected;
    };
    const Case cases[] = { { 0, "" }, { 1, "" }, { 2, "🎉" }, { 3, "b🎉" }, { 4, "b🎉" }, { 5, "😀b🎉" }, { 9, "a😀b🎉" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(lastCharacters(text, c.length), QString::fromUtf8(c.expected));
    }
    // A lone half where the toolkit cut its own text is no character.
    EXPECT_EQ(lastCharacters(text.mid(2), 9), QString::fromUtf8("b🎉"));
}

TEST(TextOffsetsTest, InsertedLengthsInEachUnit)
{
    const QString text = QString::fromUtf8("é😀");
    EXPECT_EQ(insertedLength(text, TextUnits::Length::Utf8Bytes), 6);
    EXPECT_EQ(insertedLength(text, TextUnits::Length::Utf16), 3);
    EXPECT_EQ(insertedLength(text, TextUnits::Length::CodePoints), 2);
}

class DesktopEntriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("XDG_DATA_HOME");
        m_oldDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_DIRS", m_system.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_oldHome);
        qputenv("XDG_DATA_DIRS", m_oldDirs);
    }
    static void write(const QTemporaryDir& root, const QString& relative, const QByteArray& contents)
    {
        test::writeFile(root.filePath(QStringLiteral("applications/") + relative), contents);
    }

    QTemporaryDir m_home;
    QTemporaryDir m_system;
    QByteArray m_oldHome;
    QByteArray m_oldDirs;
};

TEST_F(DesktopEntriesTest, IdentifierFollowsTheSourcesInOrder)
{
    write(m_system, QStringLiteral("org.example.Editor.desktop"),
        "[Desktop Entry]\nType=Application\nName=Editor\nIcon=editor\nStartupWMClass=EdWin\n");
    write(m_system, QStringLiteral("viewer.desktop"), "[Desktop Entry]\nType=Application\nName=Viewer\n");
    write(m_system, QStringLiteral("kde/tool.desktop"), "[Desktop Entry]\nType=Application\nName=Tool\n");
    struct Case {
        const char* gtkId;
        const char* instance;
        const char* wmClass;
        const char* expected;
    };
    const Case cases[] = {
        { "org.gtk.Id", "edwin", "EdWin", "org.gtk.Id" }, // the GTK application id first
        { "", "edwin", "EdWin", "org.example.Editor" }, // then StartupWMClass
        { "", "something", "Viewer", "viewer" }, // then the lower-cased class
        { "", "viewer", "Other", "viewer" }, // or instance
        { "", "kde-tool", "Unknown", "kde-tool" }, // ids of entries in subfolders
        { "", "nothing", "NoEntry", "NoEntry" }, // else the class itself
    };
    DesktopEntries entries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(entries.identifierFor(
                      QString::fromUtf8(c.gtkId), QString::fromUtf8(c.instance), QString::fromUtf8(c.wmClass)),
            QString::fromUtf8(c.expected));
    }
    const DesktopEntry* editor = entries.byId(QStringLiteral("org.example.Editor"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->name, QStringLiteral("Editor"));
    EXPECT_EQ(editor->icon, QStringLiteral("editor"));
}

TEST_F(DesktopEntriesTest, UserEntriesHideSystemOnesAndHiddenOrOtherTypesAreSkipped)
{
    write(m_system, QStringLiteral("app.desktop"), "[Desktop Entry]\nType=Application\nName=System\n");
    write(m_home, QStringLiteral("app.desktop"), "[Desktop Entry]\nType=Application\nName=Mine\n");
    write(m_system, QStringLiteral("gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
    write(m_system, QStringLiteral("link.desktop"), "[Desktop Entry]\nType=Link\nName=Link\n");
    write(m_system, QStringLiteral("actions.desktop"),
        "[Desktop Entry]\nType=Application\nName=Main\n[Desktop Action new]\nName=Not this\n");
    DesktopEntries entries;
    ASSERT_TRUE(entries.byId(QStringLiteral("app")));
    EXPECT_EQ(entries.byId(QStringLiteral("app"))->name, QStringLiteral("Mine"));
    EXPECT_FALSE(entries.byId(QStringLiteral("gone")));
    EXPECT_FALSE(entries.byId(QStringLiteral("link")));
    ASSERT_TRUE(entries.byId(QStringLiteral("actions")));
    EXPECT_EQ(entries.byId(QStringLiteral("actions"))->name, QStringLiteral("Main"));
}

TEST_F(DesktopEntriesTest, NamesFollowTheLanguageAndNoDisplayIsKept)
{
    write(m_system, QStringLiteral("org.example.Files.desktop"),
        "[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\nIcon=/opt/files.png\n");
    write(m_system, QStringLiteral("helper.desktop"),
        "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\nIcon=helper.svg\n");
    write(m_system, QStringLiteral("gone.desktop"),
        "[Desktop Entry]\nType=Application\nName=Gone\nTryExec=/nonexistent/program\n");
    const QByteArray oldLanguage = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "de");
    DesktopEntries entries;
    const std::optional<InstalledApplication> files = entries.application(QStringLiteral("org.example.Files"));
    qputenv("LANGUAGE", oldLanguage);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->displayName, QStringLiteral("Dateien"));
    EXPECT_EQ(files->icon, QStringLiteral("/opt/files.png"));
    EXPECT_FALSE(files->hiddenFromMenus);
    const std::optional<InstalledApplication> helper = entries.application(QStringLiteral("helper"));
    ASSERT_TRUE(helper) << "a NoDisplay entry still names its windows";
    EXPECT_TRUE(helper->hiddenFromMenus);
    EXPECT_EQ(helper->icon, QStringLiteral("helper")) << "an icon name loses its file suffix";
    EXPECT_FALSE(entries.application(QStringLiteral("gone"))) << "its program is not installed";
}

TEST(XdgLoginItemTest, RegisteringWritesAnAutostartEntryThatStatusReads)
{
    test::TempHome home;
    XdgLoginItem item(QStringLiteral("/opt/My Apps/quorvel"));
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);
    EXPECT_FALSE(item.registerItem());
    EXPECT_EQ(XdgLoginItem::entryPath(), home.configHome() + QStringLiteral("/autostart/quorvel.desktop"));
    QFile file(XdgLoginItem::entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    file.close();
    EXPECT_TRUE(contents.contains("Exec=\"/opt/My Apps/quorvel\"\n"));
    EXPECT_EQ(item.status(), LoginItem::Status::Enabled);

    // A desktop that switched the entry off marks it hidden.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);

    EXPECT_FALSE(item.unregisterItem());
    EXPECT_FALSE(QFile::exists(XdgLoginItem::entryPath()));
    EXPECT_FALSE(item.unregisterItem()) << "removing what is not there is no error";
}

TEST(XdgLoginItemTest, ExecLineQuotesAndEscapesAsTheFormatAsks)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        { "/usr/bin/quorvel", "/usr/bin/quorvel" },
        { "/opt/my apps/quorvel", "\"/opt/my apps/quorvel\"" },
        { "/opt/$HOME/q", "\"/opt/\\\\$HOME/q\"" },
        { "/opt/100%/q", "/opt/100%%/q" },
        { "/opt/a\"b/q", "\"/opt/a\\\\\"b/q\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(XdgLoginItem::execLine(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected));
    }
}

TEST(XdgLoginItemTest, UnwritableFolderGivesTheErrorAndNoEntry)
{
    test::TempHome home;
    QDir().mkpath(home.configHome());
    QFile blocker(home.configHome() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    XdgLoginItem item(QStringLiteral("/usr/bin/quorvel"));
    const std::optional<QString> error = item.registerItem();
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);
}

// A call that ran out most of its timeout silences its application; a quick failure is an
// answer, and any answer ends the silence.
TEST(AnswerWatchTest, OnlyACallThatRanOutItsTimeSilencesTheApplication)
{
    using std::chrono::milliseconds;
    AnswerWatch watch(milliseconds(200));
    watch.noteCall(7, true, milliseconds(5));
    EXPECT_FALSE(watch.isSilent(7)) << "a refusal";
    watch.noteCall(7, true, milliseconds(199));
    EXPECT_TRUE(watch.isSilent(7));
    EXPECT_FALSE(watch.isSilent(8)) << "another application";
    watch.noteCall(7, false, milliseconds(1));
    EXPECT_FALSE(watch.isSilent(7));
}

} // namespace
} // namespace quorvel::x11
