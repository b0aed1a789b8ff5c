#include "platform/common/GnomeInputSources.h"

#include "support/Files.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Session = InputSources::Session;

// The real gsettings over a settings file of the test's own (the keyfile backend in a
// temporary XDG_CONFIG_HOME), and a script standing in for the ibus command, which prints
// the daemon's address and engine it is given.
class GnomeInputSourcesTest : public testing::Test {
protected:
    GnomeInputSourcesTest()
    {
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    }
    ~GnomeInputSourcesTest() override
    {
        restore("GSETTINGS_BACKEND", m_backend);
        restore("XDG_DATA_DIRS", m_dataDirs);
        restore("XDG_CURRENT_DESKTOP", m_desktop);
    }

    // An ibus that answers `address` and `engine` like the real one.
    QString fakeIBus(const QString& address, const QString& engine)
    {
        const QString path = home.path() + QStringLiteral("/bin/ibus");
        test::writeFile(path,
            QStringLiteral("#!/bin/sh\ncase \"$1\" in\n  address) echo '%1' ;;\n  engine) echo '%2' ;;\nesac\n")
                .arg(address, engine)
                .toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    static QString gsettings(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("gsettings"), arguments);
        EXPECT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    static void setSources(const QString& list)
    {
        gsettings({ "set", "org.gnome.desktop.input-sources", "sources", list });
    }
    static QString storedSources() { return gsettings({ "get", "org.gnome.desktop.input-sources", "sources" }); }
    static InputSources::State readingOf(GnomeInputSources& sources)
    {
        EXPECT_TRUE(test::waitUntil([&sources] { return sources.isIdle(); }));
        return sources.state();
    }

    test::TempHome home;

private:
    static std::optional<QByteArray> saved(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::optional<QByteArray> m_backend = saved("GSETTINGS_BACKEND");
    std::optional<QByteArray> m_dataDirs = saved("XDG_DATA_DIRS");
    std::optional<QByteArray> m_desktop = saved("XDG_CURRENT_DESKTOP");
};

TEST_F(GnomeInputSourcesTest, ReadsTheDaemonItsEngineAndGnomesList)
{
    const QString running = QStringLiteral("unix:path=/tmp/ibus-socket,guid=1");
    const struct {
        const char* name;
        QString address;
        QString engine;
        QString sources;
        InputSources::State expected; // installed, running, active, listed, canAdd
    } cases[] = {
        { "no daemon", "(null)", "quorvel", "[('xkb', 'us')]", { true, false, false, false, true } },
        { "another engine", running, "xkb:us::eng", "[('xkb', 'us')]", { true, true, false, false, true } },
        { "ours in use", running, "quorvel", "[('xkb', 'us'), ('ibus', 'quorvel')]", { true, true, true, true, true } },
        { "listed, not in use", running, "xkb:us::eng", "[('ibus', 'quorvel'), ('xkb', 'us')]",
            { true, true, false, true, true } },
    };
    for (const auto& c : cases) {
        setSources(c.sources);
        GnomeInputSources sources(Session::Wayland, { fakeIBus(c.address, c.engine), QStringLiteral("gsettings") });
        EXPECT_EQ(readingOf(sources), c.expected) << c.name;
    }
}

TEST_F(GnomeInputSourcesTest, WithoutIBusOrTheSchemaNothingIsOffered)
{
    qputenv("XDG_DATA_DIRS", home.path().toUtf8()); // no schemas there
    GnomeInputSources sources(
        Session::X11, { home.path() + QStringLiteral("/no-such-ibus"), QStringLiteral("gsettings") });
    EXPECT_EQ(readingOf(sources), InputSources::State {});
    EXPECT_EQ(sources.activeChannel(), InputSources::Channel::KeyboardHook);
    EXPECT_FALSE(sources.add());
    EXPECT_FALSE(sources.state().canAdd);
}

TEST_F(GnomeInputSourcesTest, OnAnotherDesktopGnomesListIsLeftAlone)
{
    setSources(QStringLiteral("[('xkb', 'us'), ('ibus', 'quorvel')]"));
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    GnomeInputSources sources(Session::X11, { fakeIBus("(null)", {}), QStringLiteral("gsettings") });
    EXPECT_EQ(readingOf(sources), (InputSources::State { true, false, false, false, false }));
    setSources(QStringLiteral("[('xkb', 'us')]"));
    EXPECT_FALSE(sources.add());
    EXPECT_EQ(storedSources(), "[('xkb', 'us')]");
}

TEST_F(GnomeInputSourcesTest, AddAppendsQuorvelOnceAndKeepsEveryOtherSource)
{
    setSources(QStringLiteral("[('xkb', 'us'), ('ibus', \"it's\")]"));
    GnomeInputSources sources(Session::Wayland, { fakeIBus("(null)", {}), QStringLiteral("gsettings") });
    readingOf(sources);
    // A source added meanwhile (in GNOME's settings) is kept too.
    setSources(QStringLiteral("[('xkb', 'us'), ('ibus', \"it's\"), ('xkb', 'de')]"));
    ASSERT_TRUE(sources.add());
    EXPECT_TRUE(sources.state().listed);
    EXPECT_EQ(storedSources(), "[('xkb', 'us'), ('ibus', \"it's\"), ('xkb', 'de'), ('ibus', 'quorvel')]");
    ASSERT_TRUE(sources.add());
    EXPECT_EQ(storedSources(), "[('xkb', 'us'), ('ibus', \"it's\"), ('xkb', 'de'), ('ibus', 'quorvel')]");

    setSources(QStringLiteral("@a(ss) []"));
    ASSERT_TRUE(sources.add());
    EXPECT_EQ(storedSources(), "[('ibus', 'quorvel')]");
    sources.refresh();
    EXPECT_TRUE(readingOf(sources).listed);
}

} // namespace
} // namespace quorvel
