#include "ui/PermissionStatus.h"

#include "platform/fake/FakeDesktop.h"

#include <QSignalSpy>

#include <gtest/gtest.h>
#include <memory>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

using Session = InputSources::Session;
using State = InputSources::State;

class PermissionStatusTest : public testing::Test {
protected:
    fake::FakeDesktop desktop;

    void setInputSources(Session session, const State& state)
    {
        desktop.inputSources().setSession(session);
        desktop.inputSources().setState(state);
    }
};

TEST_F(PermissionStatusTest, EveryTickReadsBothAndTellsOnlyOfADifference)
{
    desktop.permissions().setOffersKeyboardHook(false);
    PermissionStatus status(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    QSignalSpy changed(&status, &PermissionStatus::changed);
    QSignalSpy refreshed(&status, &PermissionStatus::refreshed);

    desktop.advance(2000ms);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(refreshed.count(), 1);

    desktop.permissions().setOffersKeyboardHook(true);
    desktop.permissions().setAccessibility(false);
    desktop.advance(1999ms);
    EXPECT_FALSE(status.hasInputMonitoring());
    desktop.advance(1ms);
    EXPECT_TRUE(status.hasInputMonitoring());
    EXPECT_FALSE(status.hasAccessibility());
    EXPECT_EQ(changed.count(), 1) << "both at once are one change";
    EXPECT_EQ(refreshed.count(), 2);
}

TEST_F(PermissionStatusTest, TheTimerEndsWithIt)
{
    auto status
        = std::make_unique<PermissionStatus>(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 1);
    status.reset();
    EXPECT_EQ(desktop.scheduler().activeTimerCount(), 0);
    desktop.advance(10s);
}

TEST_F(PermissionStatusTest, TheInputMethodRowSaysWhatIsMissingFirst)
{
    // installed, running, active, listed, canAdd
    const State nothing {};
    const State gnome { true, true, false, false, true };
    const State gnomeListed { true, true, false, true, true };
    const State active { true, true, true, true, true };
    const State otherDesktop { true, true, false, false, false };
    const State notRunning { true, false, false, false, false };
    const State schemaWithoutIBus { false, false, false, false, true };
    const struct {
        Session session;
        State state;
        const char* detail;
        const char* icon;
        const char* tint;
        bool addable;
    } cases[] = {
        { Session::X11, nothing, "Install IBus to use Quorvel as an input method", "minus.circle.fill", "yellow",
            false },
        { Session::Wayland, nothing, "Install IBus to use Quorvel as an input method", "xmark.circle.fill", "red",
            false },
        { Session::Wayland, schemaWithoutIBus, "Install IBus to use Quorvel as an input method", "xmark.circle.fill",
            "red", false },
        { Session::Wayland, gnome, "Add Quorvel as an input source", "xmark.circle.fill", "red", true },
        { Session::X11, gnome, "Add Quorvel as an input source", "minus.circle.fill", "yellow", true },
        { Session::Wayland, gnomeListed, "Quorvel is one of your input sources: switch to it to type shortcodes",
            "xmark.circle.fill", "red", false },
        { Session::Wayland, otherDesktop, "Run \"ibus engine quorvel\" to turn it on", "xmark.circle.fill", "red",
            false },
        { Session::X11, notRunning, "Start IBus, then run \"ibus engine quorvel\" to turn it on", "minus.circle.fill",
            "yellow", false },
        { Session::Wayland, active, "Quorvel is the input source in use", "checkmark.circle.fill", "green", false },
        { Session::X11, active, "Quorvel is the input source in use", "checkmark.circle.fill", "green", false },
    };
    for (const auto& c : cases) {
        setInputSources(c.session, c.state);
        const PermissionStatus status(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
        EXPECT_EQ(status.inputMethodDetail(), QString::fromUtf8(c.detail));
        EXPECT_EQ(status.inputMethodIcon(), QString::fromUtf8(c.icon)) << c.detail;
        EXPECT_EQ(status.inputMethodTint(), QString::fromUtf8(c.tint)) << c.detail;
        EXPECT_EQ(status.canAddInputSource(), c.addable) << c.detail;
        EXPECT_EQ(status.inputMethodReady(), c.state.engineActive) << c.detail;
    }
}

TEST_F(PermissionStatusTest, TheChannelInUseAndWhatWaylandCannotDo)
{
    const State running { true, true, false, true, true };
    State active = running;
    active.engineActive = true;
    const struct {
        Session session;
        State state;
        InputSources::Channel channel;
        const char* line;
    } cases[] = {
        { Session::X11, running, InputSources::Channel::KeyboardHook,
            "Either the input method or the keyboard hook works. In use now: the keyboard hook." },
        { Session::X11, active, InputSources::Channel::InputMethod,
            "Either the input method or the keyboard hook works. In use now: the input method." },
        { Session::Wayland, running, InputSources::Channel::None,
            "Nothing sees your typing yet: Quorvel works once it is the input source in use." },
        { Session::Wayland, active, InputSources::Channel::InputMethod, "In use now: the input method." },
    };
    for (const auto& c : cases) {
        setInputSources(c.session, c.state);
        const PermissionStatus status(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
        EXPECT_EQ(status.activeChannel(), c.channel) << c.line;
        EXPECT_EQ(status.channelLine(), QString::fromUtf8(c.line));
        EXPECT_EQ(status.hasKeyboardHook(), c.session == Session::X11);
        if (c.session == Session::X11) {
            EXPECT_TRUE(status.limits().isEmpty());
        } else {
            EXPECT_EQ(status.limits(),
                (QStringList { "The keyboard hook is not available on Wayland: Quorvel sees typing only through its "
                               "input method.",
                    "Blocked Apps and Paste Mode Apps cannot apply on Wayland, because the application in front "
                    "cannot be known." }));
        }
    }
}

TEST_F(PermissionStatusTest, EveryTickTakesTheInputMethodsAnswerAndAsksAgain)
{
    setInputSources(Session::Wayland, { true, true, false, true, true });
    PermissionStatus status(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    QSignalSpy changed(&status, &PermissionStatus::changed);
    EXPECT_EQ(desktop.inputSources().refreshes(), 1);

    desktop.inputSources().setState({ true, true, true, true, true }); // the user switched to Quorvel
    desktop.advance(2000ms);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(status.activeChannel(), InputSources::Channel::InputMethod);
    EXPECT_EQ(desktop.inputSources().refreshes(), 2);
    desktop.advance(2000ms);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(desktop.inputSources().refreshes(), 3);
}

TEST_F(PermissionStatusTest, AddingShowsAtOnceAndOnlyWhereItCan)
{
    setInputSources(Session::Wayland, { true, true, false, false, true });
    desktop.inputSources().setAddFails(true);
    PermissionStatus status(desktop.permissions(), &desktop.inputSources(), desktop.scheduler());
    QSignalSpy changed(&status, &PermissionStatus::changed);
    status.addInputSource();
    EXPECT_EQ(desktop.inputSources().additions(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(status.canAddInputSource()) << "the button stays for another try";

    desktop.inputSources().setAddFails(false);
    status.addInputSource();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(status.inputMethod().listed);
    EXPECT_FALSE(status.canAddInputSource());
    status.addInputSource();
    EXPECT_EQ(desktop.inputSources().additions(), 2) << "nothing more to add";
}

} // namespace
} // namespace quorvel
