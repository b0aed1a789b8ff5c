#include "DesktopTest.h"
#include "insertion/AccessibilityHelper.h"
#include "platform/KeyCodes.h"
#include "platform/x11/AtspiAccessibility.h"
#include "platform/x11/AtspiTree.h"
#include "platform/x11/FocusSearch.h"
#include "platform/x11/X11EventTap.h"
#include "platform/x11/X11Workspace.h"
#include "preferences/Preferences.h"

#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace quorvel::test {
namespace {

class X11AccessibilityTest : public DesktopTest {
protected:
    Accessibility& accessibility() { return desktop().accessibility(); }

    // What the replacement step does: read the typed text before the caret, select it, write
    // over it.
    void replaceBeforeCaret(const ElementRef& field, qsizetype length, const QString& text)
    {
        const std::optional<TextRange> caret = accessibility().selection(field);
        ASSERT_TRUE(caret);
        const std::optional<TextSpan> typed = accessibility().textBefore(field, caret->location, length);
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->text.size(), length);
        EXPECT_TRUE(accessibility().selectRange(field, typed->range));
        EXPECT_TRUE(accessibility().replaceText(field, *typed, text));
    }
};

TEST_F(X11AccessibilityTest, FindsTheFocusedGtkEntryAndItsWindow)
{
    auto zenity = openZenity();
    const ElementRef application = accessibility().focusedApplication();
    ASSERT_TRUE(application);
    EXPECT_EQ(roleOf(application), Role::Application);
    EXPECT_EQ(desktop().workspace().activeProcessId(), zenity->pid());

    const ElementRef field = focusedElement();
    ASSERT_TRUE(field);
    EXPECT_EQ(roleOf(field), Role::TextField);
    // No web area above a dialog's entry.
    ElementRef ancestor = accessibility().parent(field);
    for (int depth = 0; ancestor && depth < 5; ++depth) {
        EXPECT_NE(roleOf(ancestor), Role::WebArea);
        ancestor = accessibility().parent(ancestor);
    }

    const ElementRef window = accessibility().focusedWindow(application);
    ASSERT_TRUE(window);
    EXPECT_EQ(roleOf(window), Role::Window);
    const std::optional<Rect> windowFrame = accessibility().frame(window);
    const std::optional<Rect> fieldFrame = accessibility().frame(field);
    ASSERT_TRUE(windowFrame && fieldFrame);
    EXPECT_GT(fieldFrame->width, 0);
    EXPECT_GE(fieldFrame->x, windowFrame->x);
    EXPECT_GE(fieldFrame->y, windowFrame->y);
    EXPECT_LE(fieldFrame->maxX(), windowFrame->maxX());
    EXPECT_LE(fieldFrame->maxY(), windowFrame->maxY());
}

// Text before the caret holding characters beyond the BMP: GTK counts code points, the
// program UTF-16 units of what it read; the replacement lands exactly over the typed
// shortcode.
TEST_F(X11AccessibilityTest, ReplacesTypedTextInAGtkEntryInUtf16Positions)
{
    struct Case {
        const char* typed;
        qsizetype typedLength; // UTF-16 units to replace, ending at the caret
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        { "say :smile", 6, "😄", "say 😄!" },
        { "😀 :tada", 5, "🎉", "😀 🎉!" },
        { "né :x", 2, "(╯°□°)╯︵ ┻━┻", "né (╯°□°)╯︵ ┻━┻!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto zenity = openZenity();
        const QString typed = QString::fromUtf8(c.typed);
        ASSERT_TRUE(typeText(typed));
        const ElementRef field = focusedElement();
        ASSERT_TRUE(field);
        ASSERT_TRUE(waitUntil([&] { return textOf(field) == typed; }, 3s));
        EXPECT_EQ(accessibility().selection(field), (TextRange { typed.toUcs4().size(), 0 })) << "code points";

        replaceBeforeCaret(field, c.typedLength, QString::fromUtf8(c.replacement));
        const QString expected = QString::fromUtf8(c.expected);
        const QString replaced = expected.chopped(1);
        EXPECT_EQ(textOf(field), replaced);
        EXPECT_EQ(accessibility().selection(field), (TextRange { replaced.toUcs4().size(), 0 }))
            << "the caret goes after the new text";
        // Typing goes on where the caret is.
        ASSERT_TRUE(typeText(QStringLiteral("!")));
        ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
        const std::optional<QByteArray> output = zenity->finish();
        ASSERT_TRUE(output);
        EXPECT_EQ(QString::fromUtf8(output->trimmed()), expected);
    }
}

// Keys that reach the field between the read and the write: a write over text that is no
// longer there is refused and changes nothing; keys typed after the shortcode move nothing.
TEST_F(X11AccessibilityTest, AWriteGoesOnlyOverTheTextThatWasRead)
{
    auto zenity = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("say :smile")));
    const ElementRef field = focusedElement();
    ASSERT_TRUE(field);
    ASSERT_TRUE(waitUntil([&] { return textOf(field) == QStringLiteral("say :smile"); }, 3s));
    const std::optional<TextRange> caret = accessibility().selection(field);
    ASSERT_TRUE(caret);
    const std::optional<TextSpan> typed = accessibility().textBefore(field, caret->location, 6);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text, QStringLiteral(":smile"));

    ASSERT_TRUE(pressKeys(QStringLiteral("BackSpace")));
    ASSERT_TRUE(waitUntil([&] { return textOf(field) == QStringLiteral("say :smil"); }, 3s));
    EXPECT_FALSE(accessibility().replaceText(field, *typed, QStringLiteral("😄")));
    EXPECT_EQ(textOf(field), QStringLiteral("say :smil"));

    ASSERT_TRUE(typeText(QStringLiteral("e!")));
    ASSERT_TRUE(waitUntil([&] { return textOf(field) == QStringLiteral("say :smile!"); }, 3s));
    EXPECT_TRUE(accessibility().replaceText(field, *typed, QStringLiteral("😄")));
    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    EXPECT_EQ(printedLine(*zenity), QStringLiteral("say 😄!"));
}

// Long fields, with characters beyond the BMP all through them: the caret is placed and the
// shortcode at the end replaced in a GTK 3 entry (code points) and a Qt line edit (UTF-16
// units) holding thousands of characters, all of them selected for the caret. Prints how
// long the main thread waits on each.
TEST_F(X11AccessibilityTest, LongFieldsGetTheCaretPlacedAndTheShortcodeReplaced)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    Platform platform = desktop().platform();
    Preferences preferences(platform.userDefaults);
    const AccessibilityHelper helper(
        platform.accessibility, platform.workspace, platform.screens, platform.permissions, preferences);
    const QString typed = QStringLiteral(":smile");
    for (const bool qt : { false, true }) {
        for (const int length : { 1000, 10000 }) {
            SCOPED_TRACE(qt ? "Qt line edit" : "GTK 3 entry");
            SCOPED_TRACE(length);
            QString before;
            while (before.size() < length - typed.size() - 1)
                before += QStringLiteral("word 😀 né ");
            const QString text = before + typed;
            std::unique_ptr<Application> application;
            if (qt) {
                const QString title = uniqueTitle(QStringLiteral("QuorvelLineEdit"));
                application = std::make_unique<Application>(
                    qEnvironmentVariable("QUORVEL_LINE_EDIT"), QStringList { title, text });
                const QString window = Application::waitForWindow(title);
                ASSERT_FALSE(window.isEmpty()) << application->errorOutput().toStdString();
                ASSERT_TRUE(Application::activate(window));
                ASSERT_TRUE(waitForFocusedRole(Role::TextArea));
            } else {
                application = openZenity({ QStringLiteral("--entry"), QStringLiteral("--entry-text"), text });
            }
            const ElementRef field = focusedElement();
            ASSERT_TRUE(field);
            ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(waitUntil(
                [&] {
                    const std::optional<TextRange> selected = accessibility().selection(field);
                    return selected && selected->length > 0;
                },
                3s));
            auto started = std::chrono::steady_clock::now();
            const std::optional<Rect> caret = helper.caretRect();
            const auto caretTime = std::chrono::steady_clock::now() - started;
            const std::optional<Rect> frame = accessibility().frame(field);
            ASSERT_TRUE(caret && frame);
            EXPECT_TRUE(frame->contains({ caret->x, caret->y })) << "the caret lies on the field";

            ASSERT_TRUE(pressKeys(QStringLiteral("End")));
            ASSERT_TRUE(waitUntil(
                [&] {
                    const std::optional<TextRange> selected = accessibility().selection(field);
                    return selected && selected->length == 0;
                },
                3s));
            started = std::chrono::steady_clock::now();
            const AccessibilityHelper::Outcome outcome
                = helper.replaceViaAccessibility(field, typed, QStringLiteral("😄"));
            const auto insertionTime = std::chrono::steady_clock::now() - started;
            EXPECT_EQ(outcome, AccessibilityHelper::Outcome::Replaced);
            ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
            EXPECT_EQ(printedLine(*application), before + QStringLiteral("😄"));
            using Milliseconds = std::chrono::duration<double, std::milli>;
            std::printf("%-13s %5d characters, all selected: caret %7.1f ms; direct insertion %7.1f ms\n",
                qt ? "Qt line edit" : "GTK 3 entry", length, Milliseconds(caretTime).count(),
                Milliseconds(insertionTime).count());
        }
    }
}

// A web page's field: a text field with a web area among its near ancestors, which sends it
// down the paste path; its text and caret read like any other field's.
TEST_F(X11AccessibilityTest, WebPageFieldSitsUnderAWebArea)
{
    QTemporaryDir folder;
    auto chromium = openChromium(folder.path());
    ASSERT_TRUE(typeText(QStringLiteral("ab😀:x")));
    ASSERT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage:ab😀:x"); }, 5s))
        << chromiumTitle().toStdString();
    const ElementRef field = focusedElement();
    ASSERT_TRUE(field);
    EXPECT_EQ(roleOf(field), Role::TextField);
    int webAreaDepth = 0;
    ElementRef ancestor = accessibility().parent(field);
    for (int depth = 1; ancestor && depth <= 5 && webAreaDepth == 0; ++depth) {
        if (roleOf(ancestor) == Role::WebArea)
            webAreaDepth = depth;
        ancestor = accessibility().parent(ancestor);
    }
    EXPECT_GT(webAreaDepth, 0) << "no web area within five ancestors";
    EXPECT_EQ(textOf(field), QStringLiteral("ab😀:x"));
    EXPECT_EQ(accessibility().selection(field), (TextRange { 5, 0 })) << "Chromium counts code points";
    const std::optional<Rect> bounds = accessibility().boundsOfRange(field, TextRange { 5, 0 });
    ASSERT_TRUE(bounds);
    EXPECT_GT(bounds->height, 0);
}

// An element held while a page turns its field into a password field sees the change: what
// an element learns of itself is kept only for a moment.
TEST_F(X11AccessibilityTest, AHeldElementSeesItsFieldBecomeAPasswordField)
{
    QTemporaryDir folder;
    auto chromium = openChromium(folder.path(),
        QStringLiteral(
            "field.addEventListener('input', () => { if (field.value.endsWith(':qv')) field.type = 'password'; "
            "});"));
    ASSERT_TRUE(typeText(QStringLiteral(":q")));
    ASSERT_TRUE(waitUntil([] { return chromiumTitle() == QStringLiteral("QuorvelPage::q"); }, 5s))
        << chromiumTitle().toStdString();
    const ElementRef field = focusedElement();
    ASSERT_TRUE(field);
    ASSERT_EQ(roleOf(field), Role::TextField);
    ASSERT_TRUE(accessibility().hasText(field));
    ASSERT_TRUE(typeText(QStringLiteral("v")));
    EXPECT_TRUE(waitUntil([&] { return roleOf(field) == Role::PasswordField; }, 5s));
    EXPECT_FALSE(accessibility().hasText(field));
    EXPECT_FALSE(accessibility().replaceText(field, TextSpan { QStringLiteral(":qv"), { 0, 3 } }, QStringLiteral("x")));
}

// While a grab holds the keyboard (ours, on the key that confirms), GTK 4 calls its document
// unfocused and none of its windows active. The focus stays the document: searched for
// instead, it is found nowhere, and the search costs a tenth of a second each time.
TEST_F(X11AccessibilityTest, AGtk4DocumentStaysTheFocusWhileAGrabHoldsTheKeyboard)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    auto editor = openEditor(file);
    ASSERT_FALSE(HasFailure());
    const KeyboardGrab grab;
    ASSERT_TRUE(grab.taken());
    // The editor learns of the grab through its event queue.
    spin(300ms);
    const ElementRef focused = focusedElement();
    ASSERT_TRUE(focused) << "the document was lost while the keyboard was grabbed";
    EXPECT_EQ(roleOf(focused), Role::TextArea);
    EXPECT_TRUE(accessibility().hasText(focused));
}

// A window searched a node at a time, as between the user's keys, finds what a search in
// one go finds; a budget too small for the window finds nothing.
TEST_F(X11AccessibilityTest, AGtk4WindowSearchedANodeAtATimeFindsItsDocument)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    auto editor = openEditor(file);
    ASSERT_FALSE(HasFailure());
    AtspiAccessible* application = x11::applicationOfProcess(editor->pid());
    ASSERT_NE(application, nullptr);
    AtspiAccessible* window = x11::activeWindowOf(application);
    g_object_unref(application);
    ASSERT_NE(window, nullptr);

    x11::FocusSearch whole(window, editor->pid(), 400);
    x11::FocusSearch stepwise(window, editor->pid(), 400);
    x11::FocusSearch tooSmall(window, editor->pid(), 3);
    g_object_unref(window);
    ASSERT_EQ(whole.advance(std::chrono::steady_clock::time_point::max()), x11::FocusSearch::Status::Found);
    int steps = 0;
    x11::FocusSearch::Status status = x11::FocusSearch::Status::Searching;
    while (status == x11::FocusSearch::Status::Searching && steps < 10000) {
        status = stepwise.advance(std::chrono::steady_clock::now());
        ++steps;
    }
    ASSERT_EQ(status, x11::FocusSearch::Status::Found);
    EXPECT_GT(steps, 10) << "the window was not searched a step at a time";
    EXPECT_EQ(stepwise.found(), whole.found());
    EXPECT_EQ(atspi_accessible_get_role(whole.found(), nullptr), ATSPI_ROLE_TEXT);
    EXPECT_EQ(tooSmall.advance(std::chrono::steady_clock::time_point::max()), x11::FocusSearch::Status::NotFound);
}

TEST_F(X11AccessibilityTest, CaretBoundsLieOnTheFieldInScreenCoordinates)
{
    auto zenity = openZenity();
    ASSERT_TRUE(typeText(QStringLiteral("abc")));
    const ElementRef field = focusedElement();
    ASSERT_TRUE(field);
    ASSERT_TRUE(waitUntil([&] { return textOf(field) == QStringLiteral("abc"); }, 3s));
    const std::optional<Rect> frame = accessibility().frame(field);
    ASSERT_TRUE(frame);

    std::optional<double> previousX;
    for (long long caret : { 1, 3 }) {
        SCOPED_TRACE(caret);
        const std::optional<Rect> rect = accessibility().boundsOfRange(field, TextRange { caret, 0 });
        ASSERT_TRUE(rect);
        EXPECT_GT(rect->height, 0);
        EXPECT_GE(rect->x, frame->x);
        EXPECT_LE(rect->x, frame->maxX());
        EXPECT_GE(rect->y, frame->y);
        EXPECT_LE(rect->maxY(), frame->maxY());
        if (previousX) {
            EXPECT_GT(rect->x, *previousX) << "a later caret lies further right";
        }
        previousX = rect->x;
    }
    const std::optional<Rect> word = accessibility().boundsOfRange(field, TextRange { 0, 3 });
    ASSERT_TRUE(word);
    EXPECT_GT(word->width, 0);
}

// A password field is neither read nor written, and the tap reports none of its keys.
TEST_F(X11AccessibilityTest, PasswordFieldIsNeverObservedOrWritten)
{
    auto zenity = openZenity({ QStringLiteral("--password") });
    EXPECT_TRUE(desktop().accessibility().isPasswordFocused());
    EXPECT_TRUE(desktop().eventTap().isSecureInputActive());

    std::vector<TapEvent> seen;
    ASSERT_TRUE(desktop().eventTap().create([&](const TapEvent& event) {
        if (event.type == TapEvent::Type::KeyDown)
            seen.push_back(event);
        return false;
    }));
    ASSERT_TRUE(typeText(QStringLiteral("secret:x")));
    spin(300ms);
    EXPECT_TRUE(seen.empty()) << seen.size() << " key presses were seen in a password field";

    const ElementRef field = focusedElement();
    ASSERT_TRUE(field);
    EXPECT_EQ(roleOf(field), Role::PasswordField);
    EXPECT_FALSE(accessibility().hasText(field));
    EXPECT_FALSE(accessibility().selection(field));
    EXPECT_FALSE(accessibility().textBefore(field, 8, 8));
    EXPECT_FALSE(accessibility().selectRange(field, TextRange { 0, 1 }));
    EXPECT_FALSE(accessibility().replaceText(field, TextSpan { QStringLiteral("s"), { 0, 1 } }, QStringLiteral("X")));

    ASSERT_TRUE(pressKeys(QStringLiteral("Return")));
    const std::optional<QByteArray> output = zenity->finish();
    desktop().eventTap().destroy();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->trimmed(), "secret:x");
    EXPECT_TRUE(waitUntil([&] { return !desktop().accessibility().isPasswordFocused(); }, 3s))
        << "the password dialog is gone";
}

TEST_F(X11AccessibilityTest, WorkspaceNamesTheApplicationInFrontAndNoticesChanges)
{
    int activations = 0;
    const Workspace::ObserverId observer = desktop().workspace().addActivationObserver([&] { ++activations; });
    auto first = openZenity();
    std::optional<RunningApplication> front = desktop().workspace().frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->processId, first->pid());
    ASSERT_TRUE(front->bundleIdentifier);
    EXPECT_FALSE(front->bundleIdentifier->isEmpty());
    EXPECT_FALSE(desktop().workspace().isTerminalInFront());

    const int before = activations;
    auto second = openZenity();
    EXPECT_TRUE(waitUntil([&] { return activations > before; }, 3s));
    front = desktop().workspace().frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->processId, second->pid());

    const std::vector<RunningApplication> running = desktop().workspace().runningApplications();
    EXPECT_TRUE(std::any_of(running.begin(), running.end(),
        [&](const RunningApplication& app) { return app.bundleIdentifier == front->bundleIdentifier; }));

    // Closing the window in front never leaves it named as the frontmost application.
    const qint64 closed = second->pid();
    second.reset();
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::optional<RunningApplication> now = desktop().workspace().frontmostApplication();
            return !now || now->processId != closed;
        },
        3s));
    desktop().workspace().removeActivationObserver(observer);
}

// A window without a GTK application id is named by the .desktop file its class leads to,
// with that file's name and icon; the installed entry is found by the same identifier.
TEST_F(X11AccessibilityTest, TerminalIsNamedByItsDesktopEntry)
{
    QTemporaryDir folder;
    auto terminal = openTerminal(folder.filePath(QStringLiteral("typed")));
    const std::optional<RunningApplication> front = desktop().workspace().frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->bundleIdentifier, QStringLiteral("lxterminal"));
    EXPECT_EQ(front->localizedName, QStringLiteral("LXTerminal"));
    EXPECT_EQ(front->icon, QStringLiteral("lxterminal"));
    EXPECT_TRUE(front->isRegular);
    EXPECT_TRUE(desktop().workspace().isTerminalInFront());

    const std::optional<InstalledApplication> installed
        = desktop().workspace().applicationForIdentifier(QStringLiteral("lxterminal"));
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->displayName, QStringLiteral("LXTerminal"));
    EXPECT_TRUE(installed->path.endsWith(QStringLiteral("/applications/lxterminal.desktop")));
    EXPECT_FALSE(desktop().workspace().applicationForIdentifier(QStringLiteral("org.example.NotInstalled")));
}

} // namespace
} // namespace quorvel::test
