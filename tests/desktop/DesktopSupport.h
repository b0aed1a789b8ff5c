#pragma once

#include "support/Wait.h"

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel::test {

using namespace std::chrono_literals;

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
    // What it wrote to its standard error so far, for a failure's message.
    QByteArray errorOutput() { return m_process.readAllStandardError(); }
    // The X window whose title is this, once it is mapped; 0 on timeout.
    static QString waitForWindow(const QString& title, std::chrono::milliseconds timeout = 15s);
    // Makes the window the active one with the keyboard focus.
    static bool activate(const QString& window);

private:
    QProcess m_process;
};

// What the application printed when it ended (zenity --entry prints its field), without the
// line break; none when it did not end in time.
std::optional<QString> printedLine(Application& application);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
// The CLIPBOARD selection's data of the type, read with xclip; empty when none.
QByteArray clipboardData(const QString& type);

// The X keysym that types the character.
quint32 keysymForCharacter(char32_t codePoint);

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

// A step of input: text typed, or keys pressed (xdotool's names, space-separated).
struct KeyStep {
    enum class Kind { Text, Keys };
    Kind kind;
    QString what;
};
inline KeyStep typed(const QString& text)
{
    return { KeyStep::Kind::Text, text };
}
inline KeyStep pressed(const QString& keys)
{
    return { KeyStep::Kind::Keys, keys };
}
// Sends the steps in one run of xdotool: no pause falls between them but the 30 ms between keys.
bool sendKeys(const std::vector<KeyStep>& steps, std::chrono::milliseconds perKey = 30ms);

// A window as the X server shows it, in root coordinates (top-left origin).
struct ShownWindow {
    unsigned long id = 0;
    QRect geometry;
    bool overrideRedirect = false;
};

// The screen as the X server shows it, through a connection of the test's own.
class XView {
public:
    XView();
    ~XView();
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    // The program's mapped top-level windows 320 wide: the popup.
    std::vector<ShownWindow> popups() const;
    // Waits for the popup to be shown (or gone); the popup when one is shown.
    std::optional<ShownWindow> waitForPopup(bool shown, std::chrono::milliseconds timeout = 10s) const;
    // The window with the keyboard focus.
    unsigned long focus() const;
    // Where the window's contents are, in root coordinates; none when it is gone.
    std::optional<QRect> geometry(unsigned long window) const;
    // The shown window the window manager lists with this title (_NET_WM_NAME, else WM_NAME);
    // 0 when none.
    unsigned long windowNamed(const QString& title) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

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

// The keyboard grabbed by a client of the test's own while this lives, as the program's grab
// holds it while a confirming key is handled: the focused application sees its focus go.
class KeyboardGrab {
public:
    KeyboardGrab();
    ~KeyboardGrab();
    KeyboardGrab(const KeyboardGrab&) = delete;
    KeyboardGrab& operator=(const KeyboardGrab&) = delete;
    bool taken() const { return m_taken; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_taken = false;
};

} // namespace quorvel::test
