#pragma once

#include "AccessibleElement.h"
#include "Geometry.h"

#include <QString>

#include <optional>

namespace quorvel {

// The roles the program tells apart; a backend maps its desktop's own roles onto them.
enum class Role {
    Application,
    Window,
    WebArea, // a web page's document
    WebTextField, // an input a page declares, where a desktop tells it apart
    TextField, // one line
    TextArea, // several lines, a terminal's screen among them
    PasswordField,
    Other, // anything else, or a role that could not be read
};

// The accessibility interface of the desktop: what other applications' elements say of
// themselves, and the two writes direct insertion makes. Every call is a synchronous request
// to another process; a backend bounds how long it waits. A null element, an element of this
// process, or an interface that cannot be reached answers nothing (null, no value, false).
// Text ranges count UTF-16 units of the element's text; rectangles are screen coordinates
// (Geometry.h).
class Accessibility {
public:
    Accessibility() = default;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;
    virtual ~Accessibility() = default;

    // The application with the keyboard focus.
    virtual ElementRef focusedApplication() = 0;
    virtual ElementRef focusedElement(const ElementRef& application) = 0;
    virtual ElementRef focusedWindow(const ElementRef& application) = 0;
    virtual Role role(const ElementRef& element) = 0;
    virtual ElementRef parent(const ElementRef& element) = 0;
    // The whole text; none for an element without text, and never a password field's.
    virtual std::optional<QString> text(const ElementRef& element) = 0;
    // The selection, or the caret as an empty range.
    virtual std::optional<TextRange> selection(const ElementRef& element) = 0;
    virtual std::optional<Rect> boundsOfRange(const ElementRef& element, TextRange range) = 0;
    // The element's own rectangle.
    virtual std::optional<Rect> frame(const ElementRef& element) = 0;
    // False when the element refused; a range reaching outside the text is refused.
    virtual bool selectRange(const ElementRef& element, TextRange range) = 0;
    // Replaces the selection (the range last selected); false when the element refused.
    virtual bool replaceSelection(const ElementRef& element, const QString& text) = 0;
};

} // namespace quorvel
