#pragma once

#include "platform/Accessibility.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace quorvel::fake {

// The calls of the accessibility interface a test can make fail.
enum class AccessibilityCall { Role, Parent, Text, Selection, BoundsOfRange, Frame, SelectRange, ReplaceText };

// How the element's toolkit counts the positions it hands out: UTF-16 units as Qt does, or
// code points as GTK does.
enum class TextPositions { Utf16Units, CodePoints };

// An element of a fake application's interface: a text field, a window, a web area, the
// application itself. Tests keep it as a shared_ptr, configure it and read its text back;
// FakeAccessibility answers for it. Parents are held strongly (a child keeps its ancestors
// alive); nothing holds its children.
class FakeElement final : public AccessibleElement {
public:
    // An element without text (a window, a group, a web area) unless a value is set.
    static std::shared_ptr<FakeElement> create(Role role, std::shared_ptr<FakeElement> parent = {});
    // An element with editable text, the caret at its end.
    static std::shared_ptr<FakeElement> createText(
        Role role, const QString& value = {}, std::shared_ptr<FakeElement> parent = {});

    explicit FakeElement(Role role);

    Role role() const { return m_role; }
    void setRole(Role role) { m_role = role; }
    const std::shared_ptr<FakeElement>& parent() const { return m_parent; }
    void setParent(std::shared_ptr<FakeElement> parent) { m_parent = std::move(parent); }

    // A password field: its role says so or it is marked secure.
    bool isSecure() const;
    void setSecure(bool secure) { m_secure = secure; }

    // The text model. Elements without text have no value and ignore keys.
    bool hasText() const { return m_value.has_value(); }
    QString value() const { return m_value.value_or(QString()); }
    // Replaces the whole text; the caret goes to its end.
    void setValue(const QString& value);
    // Removes the text model altogether (the element then has no value).
    void clearValue() { m_value.reset(); }
    // The positions the accessibility interface gives and takes; the model itself counts
    // UTF-16 units of value().
    TextPositions positions() const { return m_positions; }
    void setPositions(TextPositions positions) { m_positions = positions; }
    // A UTF-16 position of value() as the toolkit counts it, and back (clamped into the text).
    long long toPosition(long long utf16) const;
    long long fromPosition(long long position) const;

    // In UTF-16 units of value(); clamped into the text.
    TextRange selectedRange() const { return m_selection; }
    void setSelectedRange(TextRange range);
    // The caret: the start of the selection.
    long long caret() const { return m_selection.location; }
    QString selectedText() const;

    // Editing as a key press or an accessibility write does it.
    void replaceSelection(const QString& text); // the caret ends after the new text
    void deleteBackward(); // the selection, or one user-perceived character
    void moveCaret(int direction); // -1 left, +1 right, by user-perceived characters

    // Screen geometry of the element.
    Rect frame() const { return m_frame; }
    void setFrame(Rect frame) { m_frame = frame; }

    // What the bounds of a range are: a fixed rectangle or one computed from the range. With
    // neither set the element gives none.
    using BoundsFunction = std::function<std::optional<Rect>(TextRange)>;
    void setBoundsForRange(Rect bounds);
    void setBoundsForRange(BoundsFunction bounds) { m_bounds = std::move(bounds); }
    void clearBoundsForRange() { m_bounds = nullptr; }
    std::optional<Rect> boundsForRange(TextRange range) const;
    bool hasBoundsForRange() const { return static_cast<bool>(m_bounds); }

    // Failure switches, per call. A failing read answers nothing whatever the model holds; a
    // failing write is refused and leaves the model alone; an ignored write reports success
    // and changes nothing (applications that accept a text and drop it).
    void setFailing(AccessibilityCall call, bool failing = true);
    bool isFailing(AccessibilityCall call) const { return m_failing.count(call) > 0; }
    void setWriteIgnored(AccessibilityCall call, bool ignored);
    bool isWriteIgnored(AccessibilityCall call) const { return m_ignored.count(call) > 0; }
    // A selection once made stays: a later selection write reports success and changes
    // nothing, as GTK 4 does after refusing a text write.
    void setSelectionSticks(bool sticks) { m_selectionSticks = sticks; }
    bool selectionSticks() const { return m_selectionSticks && m_selection.length > 0; }
    void clearFailures();

private:
    long long textLength() const { return m_value ? m_value->size() : 0; }

    Role m_role;
    std::shared_ptr<FakeElement> m_parent;
    bool m_secure = false;
    std::optional<QString> m_value;
    TextPositions m_positions = TextPositions::Utf16Units;
    TextRange m_selection;
    Rect m_frame;
    BoundsFunction m_bounds;
    std::set<AccessibilityCall> m_failing;
    std::set<AccessibilityCall> m_ignored;
    bool m_selectionSticks = false;
};

} // namespace quorvel::fake
