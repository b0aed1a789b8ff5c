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
    AccessibilityCall call = AccessibilityCall::SelectRange; // or ReplaceText
    TextRange range; // what SelectRange selected or ReplaceText replaced, in the element's positions
    QString text; // what ReplaceText wrote
    bool accepted = false;
};

// Answers accessibility calls from the fake elements the way AT-SPI does: the frontmost
// application's element is the focused application, which gives its focused window and
// element; every element gives its role, parent and frame; text elements give their text,
// selection and bounds of a range, in the positions the element's toolkit counts. Without
// the accessibility permission nothing is answered and every write is refused. A password
// field gives no text, selection or bounds at all, and takes no write. A range reaching
// outside the text is refused. A text write is read back as a backend does: one the element
// dropped is reported as refused. A hung application (FakeApplication::answers false)
// answers nothing at all.
class FakeAccessibility final : public Accessibility {
public:
    FakeAccessibility(FakeWorkspace& workspace, FakePermissions& permissions);

    // Every write in order, refused ones included.
    const std::vector<AccessibilityWrite>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    // Reads made so far (all questions).
    int readCount() const { return m_readCount; }
    // How much text the reads handed out so far, in UTF-16 units.
    long long textUnitsRead() const { return m_textUnitsRead; }

    // Accessibility
    ElementRef focusedApplication() override;
    bool frontApplicationAnswers() override;
    ElementRef focusedElement(const ElementRef& application) override;
    ElementRef focusedWindow(const ElementRef& application) override;
    Role role(const ElementRef& element) override;
    ElementRef parent(const ElementRef& element) override;
    bool hasText(const ElementRef& element) override;
    std::optional<TextRange> selection(const ElementRef& element) override;
    std::optional<TextSpan> textBefore(const ElementRef& element, long long position, qsizetype length) override;
    std::optional<Rect> boundsOfRange(const ElementRef& element, TextRange range) override;
    std::optional<Rect> frame(const ElementRef& element) override;
    bool selectRange(const ElementRef& element, TextRange range) override;
    bool replaceText(const ElementRef& element, const TextSpan& replaced, const QString& text) override;

private:
    // The element a read may be answered from: counted, trusted, a fake, and the call not
    // switched to fail.
    FakeElement* readable(const ElementRef& element, AccessibilityCall call);
    // A text element that is no password field, readable for the call.
    FakeElement* readableText(const ElementRef& element, AccessibilityCall call);
    // The text element a write may change; the write is recorded as refused otherwise.
    FakeElement* writable(const AccessibilityWrite& write);
    bool record(AccessibilityWrite write);

    FakeWorkspace& m_workspace;
    FakePermissions& m_permissions;
    std::vector<AccessibilityWrite> m_writes;
    int m_readCount = 0;
    long long m_textUnitsRead = 0;
};

} // namespace quorvel::fake
