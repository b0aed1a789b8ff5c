#pragma once

#include "FakeElement.h"
#include "platform/Accessibility.h"

#include <vector>

namespace quorvel::fake {

class FakePermissions;
class FakeWorkspace;

// One write, as the program asked for it, and whether it was accepted.
struct AccessibilityWrite {
    ElementRef element;
    AccessibilityCall call = AccessibilityCall::SelectRange; // or ReplaceSelection
    TextRange range; // what SelectRange selected
    QString text; // what ReplaceSelection wrote
    bool accepted = false;
};

// Answers accessibility calls from the fake elements the way AT-SPI does: the frontmost
// application's element is the focused application, which gives its focused window and
// element; every element gives its role, parent and frame; text elements give their text,
// selection and bounds of a range. Without the accessibility permission nothing is answered
// and every write is refused. A password field gives no text, selection or bounds at all,
// and takes no write. A range reaching outside the text is refused.
class FakeAccessibility final : public Accessibility {
public:
    FakeAccessibility(FakeWorkspace& workspace, FakePermissions& permissions);

    // Every write in order, refused ones included.
    const std::vector<AccessibilityWrite>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    // Reads made so far (all questions).
    int readCount() const { return m_readCount; }

    // Accessibility
    ElementRef focusedApplication() override;
    ElementRef focusedElement(const ElementRef& application) override;
    ElementRef focusedWindow(const ElementRef& application) override;
    Role role(const ElementRef& element) override;
    ElementRef parent(const ElementRef& element) override;
    std::optional<QString> text(const ElementRef& element) override;
    std::optional<TextRange> selection(const ElementRef& element) override;
    std::optional<Rect> boundsOfRange(const ElementRef& element, TextRange range) override;
    std::optional<Rect> frame(const ElementRef& element) override;
    bool selectRange(const ElementRef& element, TextRange range) override;
    bool replaceSelection(const ElementRef& element, const QString& text) override;

private:
    // The element a read may be answered from: counted, trusted, a fake, and the call not
    // switched to fail.
    FakeElement* readable(const ElementRef& element, AccessibilityCall call);
    // The text element a write may change; the write is recorded as refused otherwise.
    FakeElement* writable(const AccessibilityWrite& write);
    bool record(AccessibilityWrite write);

    FakeWorkspace& m_workspace;
    FakePermissions& m_permissions;
    std::vector<AccessibilityWrite> m_writes;
    int m_readCount = 0;
};

} // namespace quorvel::fake
