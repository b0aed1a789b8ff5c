#pragma once

#include "Geometry.h"

#include <QString>

#include <memory>
#include <variant>

namespace quorvel {

// An element of another application's user interface. Opaque: only the backend that made
// it can read it. Released when the last reference goes.
class AccessibleElement {
public:
    AccessibleElement() = default;
    AccessibleElement(const AccessibleElement&) = delete;
    AccessibleElement& operator=(const AccessibleElement&) = delete;
    virtual ~AccessibleElement() = default;
};
using ElementRef = std::shared_ptr<AccessibleElement>;

// Attribute names, as the seam spells them; each backend maps its desktop's calls onto them.
namespace ax {
inline const QString FocusedApplication = QStringLiteral("AXFocusedApplication");
inline const QString FocusedUIElement = QStringLiteral("AXFocusedUIElement");
inline const QString FocusedWindow = QStringLiteral("AXFocusedWindow");
inline const QString Value = QStringLiteral("AXValue");
inline const QString Role = QStringLiteral("AXRole");
inline const QString Parent = QStringLiteral("AXParent");
inline const QString SelectedTextRange = QStringLiteral("AXSelectedTextRange");
inline const QString SelectedText = QStringLiteral("AXSelectedText");
inline const QString Position = QStringLiteral("AXPosition");
inline const QString Size = QStringLiteral("AXSize");
// Parameterised by a TextRange; gives a Rect on the screen.
inline const QString BoundsForRange = QStringLiteral("AXBoundsForRange");

// Roles a backend maps its own roles onto.
inline const QString RoleWebArea = QStringLiteral("AXWebArea");
inline const QString RoleHTMLTextArea = QStringLiteral("AXHTMLTextArea");
inline const QString RoleHTMLTextInput = QStringLiteral("AXHTMLTextInput");
inline const QString RoleTextField = QStringLiteral("AXTextField");
inline const QString RoleTextArea = QStringLiteral("AXTextArea");
inline const QString RoleSecureTextField = QStringLiteral("AXSecureTextField");
inline const QString RoleWindow = QStringLiteral("AXWindow");
inline const QString RoleApplication = QStringLiteral("AXApplication");
} // namespace ax

// A wrapped attribute value. Positions and sizes of elements and text bounds are screen
// coordinates (Geometry.h); ranges count UTF-16 units of the element's value.
using AXValue = std::variant<std::monostate, ElementRef, QString, Point, Size, Rect, TextRange>;

enum class AXError {
    Success,
    Failure, // the application refused or did not answer in time
    AttributeUnsupported,
    NoValue,
    NotTrusted,
};

struct AXResult {
    AXError error = AXError::Failure;
    AXValue value; // std::monostate when no value came back

    bool ok() const { return error == AXError::Success; }
    template <typename T> const T* get() const { return ok() ? std::get_if<T>(&value) : nullptr; }
};

// The accessibility interface of the desktop: reads and writes attributes of other
// applications' elements. Every call is a synchronous request to another process; a
// backend bounds how long it waits.
class Accessibility {
public:
    Accessibility() = default;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;
    virtual ~Accessibility() = default;

    // The element whose FocusedApplication is the application with the keyboard focus.
    virtual ElementRef systemWide() = 0;
    virtual AXResult copyAttribute(const ElementRef& element, const QString& attribute) = 0;
    virtual AXResult copyParameterizedAttribute(
        const ElementRef& element, const QString& attribute, const AXValue& parameter)
        = 0;
    virtual AXError setAttribute(const ElementRef& element, const QString& attribute, const AXValue& value) = 0;
};

} // namespace quorvel
