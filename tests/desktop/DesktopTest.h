#pragma once

#include "DesktopSupport.h"
#include "platform/Accessibility.h"
#include "platform/x11/X11Desktop.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <memory>

namespace quorvel::test {

// Tests against the real desktop the headless desktop script provides: one X11Desktop for
// the whole program, and helpers that start applications and wait for their focus.
class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static x11::X11Desktop& desktop() { return *s_desktop; }
    // The characters the tests type that the US and German layouts lack; bound to spare keys
    // before any application starts (see bindCharacters).
    static QString charactersOutsideTheLayout();
    // setxkbmap, with those characters bound again.
    static bool setLayout(const QString& layout);

    // A zenity dialog (--entry unless other arguments say) with a title of its own, active,
    // its field focused as AT-SPI reports it.
    std::unique_ptr<Application> openZenity(const QStringList& arguments = { QStringLiteral("--entry") });
    // A terminal whose typed and pasted input lands in the file.
    std::unique_ptr<Application> openTerminal(const QString& file);
    // Chromium showing a page whose one field is focused and whose title mirrors the field:
    // "QuorvelPage:" and the field's text. The browser's profile lives in the folder.
    // A page whose one input mirrors its value into the window title; `script` runs after it.
    std::unique_ptr<Application> openXterm(const QString& file);
    // GUI Emacs visiting the file (startEmacs), its window active.
    std::unique_ptr<Application> openEmacs(const QString& file);
    // gnome-text-editor (GTK 4) on the file, its window active, its document focused as
    // AT-SPI reports it.
    std::unique_ptr<Application> openEditor(const QString& file);
    // FocusWriter (Qt) full screen on the file, made empty, its window active; Control+S
    // writes the file as typed.
    std::unique_ptr<Application> openFocusWriter(const QString& file);
    // Chromium as people start it leaves its pages out of the accessibility interface; the
    // tests force them in unless told to start it as people do.
    enum class PageAccessibility { Forced, AsStarted };
    std::unique_ptr<Application> openChromium(
        const QString& folder, const QString& script = {}, PageAccessibility pages = PageAccessibility::Forced);
    static QString chromiumTitle();
    // The focused element as the accessibility interface gives it; null when none.
    ElementRef focusedElement();
    // The focused element's text; empty when there is none to read.
    QString focusedText();
    // The element's whole text, as a test reads a field back; none when it has none.
    static std::optional<QString> textOf(const ElementRef& element);
    Role roleOf(const ElementRef& element);
    // Waits for the tracked focus to be an element of this role.
    bool waitForFocusedRole(Role role, std::chrono::milliseconds timeout = 10s);
    static QString uniqueTitle(const QString& prefix);

private:
    static inline TempHome* s_home = nullptr;
    static inline std::unique_ptr<x11::X11Desktop> s_desktop;
};

} // namespace quorvel::test
