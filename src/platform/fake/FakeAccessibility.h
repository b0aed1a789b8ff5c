#pragma once

#include "FakeElement.h"
#include "platform/Accessibility.h"

#include <vector>

namespace quorvel::fake {

class FakePermissions;
class FakeWorkspace;

// One attribute write, as the program asked for it, and what was answered.
struct AXWrite {
    ElementRef element;
    QString attribute;
    AXValue value;
    AXError result = AXError::Success;
};

// Answers accessibility calls from the fake elements the way the desktop's backend does:
// the system-wide element gives the frontmost application's element as FocusedApplication
// (and its focused element as FocusedUIElement); an application element gives its focused
// window and element; every element gives its role, parent, position and size; text
// elements give their value, selected range, selected text and bounds for a range. Without
// the accessibility permission every call answers NotTrusted. A password field gives no
// text, selection or range at all, as AT-SPI gives none. Writable are Value, SelectedTextRange and
// SelectedText of text elements; a range reaching outside the text, or a value of the wrong
// type, is refused with Failure.
class FakeAccessibility final : public Accessibility {
public:
    FakeAccessibility(FakeWorkspace& workspace, FakePermissions& permissions);

    // Every write in order, refused ones included.
    const std::vector<AXWrite>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    // Reads and parameterised reads made so far (all attributes).
    int readCount() const { return m_readCount; }

    // Accessibility
    ElementRef systemWide() override { return m_systemWide; }
    AXResult copyAttribute(const ElementRef& element, const QString& attribute) override;
    AXResult copyParameterizedAttribute(
        const ElementRef& element, const QString& attribute, const AXValue& parameter) override;
    AXError setAttribute(const ElementRef& element, const QString& attribute, const AXValue& value) override;

private:
    AXResult readSystemWide(const QString& attribute) const;
    AXResult readApplication(const FakeElement& element, const QString& attribute) const;
    AXResult readElement(const FakeElement& element, const QString& attribute) const;
    AXResult readText(const FakeElement& element, const QString& attribute) const;
    AXError write(FakeElement& element, const QString& attribute, const AXValue& value);

    FakeWorkspace& m_workspace;
    FakePermissions& m_permissions;
    std::shared_ptr<FakeElement> m_systemWide;
    std::vector<AXWrite> m_writes;
    int m_readCount = 0;
};

} // namespace quorvel::fake
