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

// A stretch of an element's text and where it stands.
struct TextSpan {
    QString text;
    TextRange range; // in the element's own positions
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The accessibility interface of the desktop: what other applications' elements say of
// themselves, and the two writes direct insertion makes. Every call is a synchronous request
// to another process; a backend bounds how long it waits. A null element, an element of this
// process, or an interface that cannot be reached answers nothing (null, no value, false).
// Rectangles are screen coordinates (Geometry.h).
//
// Text positions are the element's own: its toolkit counts them (code points in GTK, UTF-16
// units in Qt) and only the backend reads them. The program takes positions from the
// element and hands them back, moving only over text it read there. A text is never read
// whole: only the stretch before a position that a check of the typed text needs, so that
// a field of any length answers as fast as a short one.
class Accessibility {
public:
    Accessibility() = default;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;
    virtual ~Accessibility() = default;

    // The application with the keyboard focus.
    virtual ElementRef focusedApplication() = 0;
    // False when the application with the keyboard focus let a call run out its time a
    // moment ago: it is hung, and until a while has passed every question about it answers
    // nothing at once.
    virtual bool frontApplicationAnswers() = 0;
    virtual ElementRef focusedElement(const ElementRef& application) = 0;
    virtual ElementRef focusedWindow(const ElementRef& application) = 0;
    virtual Role role(const ElementRef& element) = 0;
    virtual ElementRef parent(const ElementRef& element) = 0;
    // Whether the element exposes a text; never a password field.
    virtual bool hasText(const ElementRef& element) = 0;
    // The selection, or the caret as an empty range; none for a password field.
    virtual std::optional<TextRange> selection(const ElementRef& element) = 0;
    // The text that ends at `position`, at most `length` UTF-16 units of it in whole
    // characters (less at the text's start); none for a password field.
    virtual std::optional<TextSpan> textBefore(const ElementRef& element, long long position, qsizetype length) = 0;
    virtual std::optional<Rect> boundsOfRange(const ElementRef& element, TextRange range) = 0;
    // The element's own rectangle.
    virtual std::optional<Rect> frame(const ElementRef& element) = 0;
    // False when the element refused; a range reaching outside the text is refused.
    virtual bool selectRange(const ElementRef& element, TextRange range) = 0;
    // Puts `text` in place of `replaced` and the caret after it, when the element still
    // holds `replaced.text` there. Reads the element back: false, with the element as it
    // was, when it held other text, refused, or kept something else than was written.
    virtual bool replaceText(const ElementRef& element, const TextSpan& replaced, const QString& text) = 0;
};

} // namespace quorvel
