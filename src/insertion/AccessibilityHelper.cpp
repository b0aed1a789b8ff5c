#include "AccessibilityHelper.h"

#include "platform/Accessibility.h"
#include "platform/Permissions.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "preferences/Preferences.h"

#include <algorithm>

namespace quorvel {

AccessibilityHelper::AccessibilityHelper(Accessibility& accessibility, Workspace& workspace, Screens& screens,
    Permissions& permissions, const Preferences& preferences)
    : m_accessibility(accessibility)
    , m_workspace(workspace)
    , m_screens(screens)
    , m_permissions(permissions)
    , m_preferences(preferences)
{
}

ElementRef AccessibilityHelper::focusedTextElement() const
{
    return asTextElement(focusedElement());
}

ElementRef AccessibilityHelper::asTextElement(const ElementRef& element) const
{
    if (!element || isWebTextElement(element) || shouldUsePasteFallback())
        return nullptr;
    return m_accessibility.hasText(element) ? element : nullptr;
}

ElementRef AccessibilityHelper::focusedElement() const
{
    const ElementRef application = focusedApplication();
    return application ? m_accessibility.focusedElement(application) : nullptr;
}

bool AccessibilityHelper::frontApplicationAnswers() const
{
    return !m_permissions.hasAccessibility() || m_accessibility.frontApplicationAnswers();
}

bool AccessibilityHelper::isSecureTextElement(const ElementRef& element) const
{
    return element && m_accessibility.role(element) == Role::PasswordField;
}

AccessibilityHelper::Outcome AccessibilityHelper::replaceViaAccessibility(
    const ElementRef& element, const QString& typedText, const QString& text) const
{
    const std::optional<TextRange> range = m_accessibility.selection(element);
    const std::optional<TextSpan> typed
        = range ? m_accessibility.textBefore(element, range->location, typedText.size()) : std::nullopt;
    if (!typed)
        return Outcome::Refused;
    if (typed->text != typedText)
        return Outcome::TypedTextMissing;

    if (!m_accessibility.selectRange(element, typed->range))
        return refusedAfterSelecting(element, typed->range);
    if (!m_accessibility.replaceText(element, *typed, text)) {
        // Leave the caret where the user left it, so that the paste path's Backspaces
        // remove the typed characters one by one instead of a selection.
        m_accessibility.selectRange(element, *range);
        return refusedAfterSelecting(element, typed->range);
    }
    return Outcome::Replaced;
}

bool AccessibilityHelper::textBeforeCaretDiffers(const ElementRef& element, const QString& text) const
{
    const std::optional<TextRange> range = element ? m_accessibility.selection(element) : std::nullopt;
    const std::optional<TextSpan> before
        = range ? m_accessibility.textBefore(element, range->location, text.size()) : std::nullopt;
    return before && before->text != text;
}

// GTK 4 reports a selection write as refused yet makes it, and keeps it: Backspaces would
// take the selection and as many characters again.
AccessibilityHelper::Outcome AccessibilityHelper::refusedAfterSelecting(
    const ElementRef& element, const TextRange& typedRange) const
{
    const std::optional<TextRange> left = m_accessibility.selection(element);
    return left == typedRange ? Outcome::RefusedWithTypedTextSelected : Outcome::Refused;
}

std::optional<Rect> AccessibilityHelper::caretRect() const
{
    const ElementRef application = focusedApplication();
    const ElementRef element = application ? m_accessibility.focusedElement(application) : nullptr;
    if (element) {
        if (auto rect = caretRectFromSelection(element))
            return rect;
        // An element without text says nothing of where typing goes: FocusWriter reports its
        // hidden tool bar at the screen's corner while its page takes the keys.
        if (auto rect = m_accessibility.hasText(element) ? caretRectNearElement(element) : std::nullopt)
            return rect;
    }
    if (auto rect = application ? caretRectNearFocusedWindow(application) : std::nullopt)
        return rect;
    return caretRectNearFrontWindow();
}

bool AccessibilityHelper::isWebTextElement(const ElementRef& element) const
{
    const Role role = m_accessibility.role(element);
    if (role == Role::WebArea || role == Role::WebTextField)
        return true;
    const ElementRef parent = m_accessibility.parent(element);
    return parent && hasWebAreaAncestor(parent, WebAreaAncestorDepth);
}

bool AccessibilityHelper::hasWebAreaAncestor(const ElementRef& element, int depth) const
{
    if (depth < 1)
        return false;
    if (m_accessibility.role(element) == Role::WebArea)
        return true;
    const ElementRef parent = m_accessibility.parent(element);
    return parent && hasWebAreaAncestor(parent, depth - 1);
}

bool AccessibilityHelper::shouldUsePasteFallback() const
{
    const std::optional<QString> application = frontmostApplicationId();
    return application && m_preferences.isPasteFallbackApp(*application);
}

bool AccessibilityHelper::shouldTypeText() const
{
    const std::optional<QString> application = frontmostApplicationId();
    return application && m_preferences.isTypingApp(*application);
}

std::optional<QString> AccessibilityHelper::frontmostApplicationId() const
{
    const std::optional<RunningApplication> application = m_workspace.frontmostApplication();
    return application ? application->bundleIdentifier : std::nullopt;
}

std::optional<Rect> AccessibilityHelper::caretRectFromSelection(const ElementRef& element) const
{
    const std::optional<TextRange> range = m_accessibility.selection(element);
    if (!range)
        return std::nullopt;
    // Where typing goes on: a selection's start, as what is typed replaces it. A selection's
    // own bounds would not do: a toolkit measures them character by character (a second
    // for ten thousand in GTK 3), and most of a long one lies outside the field's view.
    const std::optional<Rect> rect = m_accessibility.boundsOfRange(element, TextRange { range->location, 0 });
    // Zero bounds, or bounds on no screen, are a toolkit's way of not knowing.
    if (!rect || rect->isZero() || !isOnAScreen(*rect))
        return std::nullopt;
    return *rect;
}

// The pointer where it lies inside the field: the user most likely clicked where they type.
// Otherwise the field's first line, so that the popup hangs below a one-line field like a
// completion list. A terminal's element is its whole screen: the window's estimate applies.
std::optional<Rect> AccessibilityHelper::caretRectNearElement(const ElementRef& element) const
{
    const std::optional<Rect> frame = m_accessibility.frame(element);
    if (!frame || frame->width <= 0 || frame->height <= 0 || !isOnAScreen(*frame))
        return std::nullopt;
    if (frontmostIsTerminal())
        return estimateInWindow(frame);
    const Point pointer = m_screens.mouseLocation();
    if (!frame->contains(pointer))
        return Rect { frame->x, frame->y, EstimatedCaretWidth, std::min(frame->height, EstimatedLineHeight) };
    // Upper bound last: in a box too small for its margin the upper one wins.
    const double x = std::min(pointer.x, frame->maxX() - ElementMargin);
    const double y = std::min(pointer.y, frame->maxY() - ElementMargin);
    return Rect { x, y, EstimatedCaretWidth, EstimatedCaretHeight };
}

std::optional<Rect> AccessibilityHelper::caretRectNearFocusedWindow(const ElementRef& application) const
{
    const ElementRef window = m_accessibility.focusedWindow(application);
    return estimateInWindow(window ? m_accessibility.frame(window) : std::nullopt);
}

std::optional<Rect> AccessibilityHelper::caretRectNearFrontWindow() const
{
    return estimateInWindow(m_workspace.frontmostWindowFrame());
}

// Beside the pointer where it lies inside the window. Otherwise, and always in a terminal
// (whose pointer says nothing about its cursor), the window's last line at its left edge:
// a terminal in use types on its last line, as chat and mail programs do in their input
// box, and a popup hung from there covers none of the lines above it.
std::optional<Rect> AccessibilityHelper::estimateInWindow(const std::optional<Rect>& frame) const
{
    if (!frame || frame->width <= 0 || frame->height <= 0 || !isOnAScreen(*frame))
        return std::nullopt;
    const Point pointer = m_screens.mouseLocation();
    if (frontmostIsTerminal() || !frame->contains(pointer)) {
        const double height = std::min(frame->height, EstimatedLineHeight);
        const double inset = std::min(WindowLineInset, frame->height - height);
        return Rect { frame->x + inset, frame->maxY() - inset - height, EstimatedCaretWidth, height };
    }
    const double x = std::min(std::max(pointer.x, frame->minX() + WindowSideMargin), frame->maxX() - WindowSideMargin);
    const double y
        = std::min(std::max(pointer.y, frame->minY() + WindowTopBottomMargin), frame->maxY() - WindowTopBottomMargin);
    return Rect { x, y, EstimatedCaretWidth, EstimatedCaretHeight };
}

bool AccessibilityHelper::frontmostIsTerminal() const
{
    const std::optional<RunningApplication> application = m_workspace.frontmostApplication();
    return application && application->isTerminal;
}

bool AccessibilityHelper::isOnAScreen(const Rect& rect) const
{
    const std::vector<Screen> screens = m_screens.screens();
    return std::any_of(screens.begin(), screens.end(), [&](const Screen& screen) {
        return screen.frame.contains({ rect.x, rect.y });
    });
}

ElementRef AccessibilityHelper::focusedApplication() const
{
    return m_permissions.hasAccessibility() ? m_accessibility.focusedApplication() : nullptr;
}

} // namespace quorvel
