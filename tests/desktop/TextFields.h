#pragma once

#include "DesktopSupport.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvel::test {

// Where the tests' keys come from: XTest on the X desktop, a virtual keyboard of the
// compositor on Wayland.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual bool send(const std::vector<KeyStep>& steps) = 0;
};

// xdotool on the X desktop.
class XKeyboard final : public Keyboard {
public:
    bool send(const std::vector<KeyStep>& steps) override { return sendKeys(steps); }
};

// An application with its one field focused. What the field holds is read back the
// application's own way, never from our own log.
class TextField {
public:
    virtual ~TextField() = default;
    // Waits for the application to hold the text, ending the input the way the application
    // needs (Return, saving), and gives what it holds.
    virtual std::optional<QString> contents(const QString& expected) = 0;
    // Whether a Return typed after the text reached the application: it ended, or its
    // program read the line. Only for applications where Return shows.
    virtual bool sawReturnAfter(const QString& text) = 0;
};

// zenity --entry and the tests' own Qt line edit print their field when Return ends them.
class PrintedField final : public TextField {
public:
    PrintedField(std::unique_ptr<Application> application, Keyboard& keyboard);
    std::optional<QString> contents(const QString& expected) override;
    bool sawReturnAfter(const QString& text) override;

private:
    std::unique_ptr<Application> m_application;
    Keyboard& m_keyboard;
};

// A terminal running cat > FILE: the file gets each line once Return ends it.
class TerminalField final : public TextField {
public:
    TerminalField(std::unique_ptr<Application> application, const QString& file, Keyboard& keyboard);
    std::optional<QString> contents(const QString& expected) override;
    bool sawReturnAfter(const QString& text) override;

private:
    std::unique_ptr<Application> m_application;
    QString m_file;
    Keyboard& m_keyboard;
};

// gnome-text-editor with a file open: Control+S writes the document, with a line break at
// its end.
class EditorField final : public TextField {
public:
    EditorField(std::unique_ptr<Application> application, const QString& file, Keyboard& keyboard);
    std::optional<QString> contents(const QString& expected) override;
    bool sawReturnAfter(const QString& text) override;

private:
    std::unique_ptr<Application> m_application;
    QString m_file;
    Keyboard& m_keyboard;
};

// GUI Emacs visiting a .txt file: a server it runs saves the buffer on request, the keyboard
// untouched, and Text mode ends the saved file with a line break.
class EmacsField final : public TextField {
public:
    EmacsField(std::unique_ptr<Application> application, const QString& file);
    std::optional<QString> contents(const QString& expected) override;
    bool sawReturnAfter(const QString& text) override;

private:
    std::optional<QString> saved();

    std::unique_ptr<Application> m_application;
    QString m_file;
};

// Emacs with no init file, its window titled, visiting the file, with the server EmacsField
// talks to.
std::unique_ptr<Application> startEmacs(const QString& file, const QString& title);

// gnome-text-editor, started on an empty file of its own with settings that last only while
// it runs (a document remembered from an earlier start would open too); the window's title.
std::unique_ptr<Application> startEditor(const QString& file);
QString editorTitle(const QString& file);

} // namespace quorvel::test
