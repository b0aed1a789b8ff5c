#pragma once

#include "platform/AccessibleElement.h"
#include "platform/Geometry.h"

#include <QString>

#include <optional>

namespace quorvel {

class Accessibility;
class Permissions;
class Preferences;
class Screens;
class Workspace;

// The program's window onto the foreground application through the accessibility
// interface: which element has the focus and whether text may be written into it
// directly, replacing the typed shortcode there, and where the text caret is. Every answer
// is computed afresh; the object only holds the platform references.
class AccessibilityHelper final {
public:
    // What a direct replacement came to.
    enum class Outcome {
        Replaced,
        // The typed text is not (yet) right before the caret; nothing was changed.
        TypedTextMissing,
        // The element gave no selection or value, or refused the new selection or text;
        // the caret is where it was.
        Refused,
        // The element took the selection of the typed text but refused the text, and would
        // not give the caret back: the typed text stays selected, so a paste replaces it.
        RefusedWithTypedTextSelected,
    };

    // Margins that keep a pointer estimate inside an element or a window.
    static constexpr double ElementMargin = 20;
    static constexpr double WindowSideMargin = 20;
    static constexpr double WindowTopBottomMargin = 40;
    static constexpr double EstimatedCaretWidth = 1;
    static constexpr double EstimatedCaretHeight = 16;
    // An estimate from a box alone stands for a line at most this high: a field's first line,
    // a window's last one.
    static constexpr double EstimatedLineHeight = 24;
    static constexpr double WindowLineInset = 8;
    static constexpr int WebAreaAncestorDepth = 5;

    AccessibilityHelper(Accessibility& accessibility, Workspace& workspace, Screens& screens, Permissions& permissions,
        const Preferences& preferences);
    AccessibilityHelper(const AccessibilityHelper&) = delete;
    AccessibilityHelper& operator=(const AccessibilityHelper&) = delete;

    // The focused element when direct insertion may be tried in it: trusted, not web
    // content, not a paste-mode application, and the element exposes a value.
    ElementRef focusedTextElement() const;
    // The element itself when direct insertion may write to it, as focusedTextElement tells.
    ElementRef asTextElement(const ElementRef& element) const;
    // The focused element of the focused application, without any of the tests above.
    ElementRef focusedElement() const;
    bool isSecureTextElement(const ElementRef& element) const;
    // False while the application in front does not answer (it is hung); true without the
    // permission, where nothing is asked.
    bool frontApplicationAnswers() const;

    // Replaces `typedText`, which must stand right before the caret, by `text`. Only the
    // text right before the caret is read, and its positions are the element's own, so a
    // shortcode of characters made of several code units is replaced whole in a field of
    // any length. Whatever was selected, the replaced run ends where the selection began.
    // When the text write is refused after the selection was moved, the selection is put
    // back where it was.
    Outcome replaceViaAccessibility(const ElementRef& element, const QString& typedText, const QString& text) const;
    // True when the element's text and caret can be read and the text before the caret does
    // not end with `text`; false when it does or nothing can be read.
    bool textBeforeCaretDiffers(const ElementRef& element, const QString& text) const;

    // Where the caret (a selection's start) is on the screen, else an estimate of it from the focused element's or
    // window's own rectangle and the pointer.
    std::optional<Rect> caretRect() const;

    bool isWebTextElement(const ElementRef& element) const;
    bool hasWebAreaAncestor(const ElementRef& element, int depth) const;
    bool shouldUsePasteFallback() const;
    std::optional<QString> frontmostApplicationId() const;
    Outcome refusedAfterSelecting(const ElementRef& element, const TextRange& typedRange) const;
    // The frontmost application takes no paste chord: the text is typed instead.
    bool shouldTypeText() const;
    std::optional<Rect> caretRectFromSelection(const ElementRef& element) const;
    std::optional<Rect> caretRectNearElement(const ElementRef& element) const;
    std::optional<Rect> caretRectNearFocusedWindow(const ElementRef& application) const;
    // The active window as the window manager shows it, for applications that expose
    // nothing to the accessibility interface (xterm, kitty, Emacs).
    std::optional<Rect> caretRectNearFrontWindow() const;

private:
    ElementRef focusedApplication() const;
    std::optional<Rect> estimateInWindow(const std::optional<Rect>& frame) const;
    bool frontmostIsTerminal() const;
    bool isOnAScreen(const Rect& rect) const;

    Accessibility& m_accessibility;
    Workspace& m_workspace;
    Screens& m_screens;
    Permissions& m_permissions;
    const Preferences& m_preferences;
};

} // namespace quorvel
