// zenity (GTK3) and gnome-text-editor (GTK4) as native Wayland clients of a headless GNOME
// Shell (scripts/headless-gnome), typed into through the compositor's virtual keyboard: plain
// typing with the keyboard layout as the input source, then Quorvel's engine as the input
// source, with the shell drawing its candidate list. What each application holds is read
// back its own way.
#include "GnomeSession.h"
#include "support/Printers.h"

#include <QTemporaryDir>
#include <QUuid>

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
    ASSERT_EQ(GnomeShell::currentInputSource(), QStringLiteral("us"));
    const QString text = QStringLiteral("Plain words: 123, done!");
    for (const Kind kind : { Kind::Zenity, Kind::TextEditor }) {
        SCOPED_TRACE(nameOf(kind));
        const std::unique_ptr<TextField> field = open(kind);
        ASSERT_TRUE(m_keyboard.send({ typed(text) }));
        EXPECT_EQ(field->contents(text), text);
    }
}

} // namespace
} // namespace quorvel::test
