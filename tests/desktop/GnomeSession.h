#pragma once

#include "TextFields.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace quorvel::test {

using namespace std::chrono_literals;

// The GNOME Shell that scripts/headless-gnome runs, asked over the session bus. Its test
// extension has switched unsafe mode on, so Eval and Screenshot answer us.
class GnomeShell {
public:
    // Runs JavaScript inside the shell; its value as JSON text, or none when it failed.
    static std::optional<QString> eval(const QString& script);
    // The title of the window with the keyboard focus; empty when none has it.
    static QString focusedWindowTitle();
    static bool waitForFocusedWindow(const QString& title, std::chrono::milliseconds timeout = 15s);
    // The id of the input source in use ("us", "quorvel").
    static QString currentInputSource();
    // Makes the input source with this id the one in use; false when the shell has none such.
    static bool activateInputSource(const QString& id);
    // Whether the shell shows the input method's candidate list.
    static bool candidatesShown();
    // A PNG of the whole screen written to the path; false when the shell would not.
    static bool screenshot(const QString& path);
};

// A virtual keyboard of org.gnome.Mutter.RemoteDesktop: its keys reach the focused Wayland
// client, through the shell's input method, as a user's would. The session lives as long as
// this object, on a bus connection of its own.
class RemoteKeyboard final : public Keyboard {
public:
    RemoteKeyboard();
    ~RemoteKeyboard() override;
    RemoteKeyboard(const RemoteKeyboard&) = delete;
    RemoteKeyboard& operator=(const RemoteKeyboard&) = delete;

    bool isReady() const { return !m_session.isEmpty(); }
    // Text is typed a character at a time; keys are combinations named as xdotool names them
    // ("Return", "ctrl+s"). Keys 30 ms apart.
    bool send(const std::vector<KeyStep>& steps) override;

private:
    bool typeText(const QString& text);
    bool pressKeys(const QString& keys);
    // The key pressed and released while the modifiers are held.
    bool strike(const std::vector<quint32>& modifiers, quint32 key);
    bool sendKeysym(quint32 keysym, bool pressed);

    QString m_connection;
    QString m_session;
};

} // namespace quorvel::test
