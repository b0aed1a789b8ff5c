#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvel::test {

using namespace std::chrono_literals;

// Keeps the Qt main loop running (and with it the X and AT-SPI sources) until the condition
// holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// Runs the main loop for a while, for applications to catch up with what they were sent.
void spin(std::chrono::milliseconds duration);

struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};
// Runs a tool to its end while the main loop keeps running: a tool that reads a selection
// we own needs us to answer.
ToolResult runTool(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout = 10s);

// An application started for one test and ended (by its process id) when the test ends.
class Application {
public:
    Application(const QString& program, const QStringList& arguments);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Waits for the application to end; its standard output, or none on timeout.
    std::optional<QByteArray> finish(std::chrono::milliseconds timeout = 10s);
    // The X window whose title is this, once it is mapped; 0 on timeout.
    static QString waitForWindow(const QString& title, std::chrono::milliseconds timeout = 15s);
    // Makes the window the active one with the keyboard focus.
    static bool activate(const QString& window);

private:
    QProcess m_process;
};

// Binds each character missing from the keyboard layout to a spare key, for good. xdotool types
// such a character by binding a spare key for the one stroke and unbinding it at once; an
// application that fetches the changed keymap late (Chromium does, under load) then reads an
// unbound key and drops the character. Bound ahead, before the application starts, xdotool
// finds the character in the layout and changes nothing. False when no spare key was left.
bool bindCharacters(const QString& characters);
// Switches the keyboard layout (setxkbmap), which drops the bound characters: binds them again.
bool setKeyboardLayout(const QString& layout, const QString& boundCharacters);

// Types through XTest as a user would, with xdotool.
bool typeText(const QString& text);
bool pressKeys(const QString& keys);

// How long the keyboard stayed grabbed by some client (our frozen keys among them), seen from
// the side by a thread with a connection of its own that keeps asking for the keyboard
// without ever taking it.
class FreezeProbe {
public:
    FreezeProbe();
    ~FreezeProbe();
    FreezeProbe(const FreezeProbe&) = delete;
    FreezeProbe& operator=(const FreezeProbe&) = delete;
    // The longest freeze seen so far.
    std::chrono::microseconds longestFreeze() const;
    bool sawFreeze() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace quorvel::test
