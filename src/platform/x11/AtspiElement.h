#pragma once

#include "TextOffsets.h"
#include "platform/Accessibility.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

typedef struct _AtspiAccessible AtspiAccessible;

namespace quorvel::x11 {

// One accessible of another process, and what is read from and written to it.
// Positions given and taken are UTF-16 units of its value.
class AtspiElement final : public AccessibleElement {
public:
    enum class Kind { Application, Object };

    // Takes a reference of its own on the object.
    AtspiElement(Kind kind, AtspiAccessible* object, int64_t pid);
    ~AtspiElement() override;

    Kind kind() const { return m_kind; }
    // How many of the screen's pixels the application's toolkit counts as one of its own
    // (GTK started with GDK_SCALE=2 reports halved rectangles).
    void setToolkitScale(double scale) { m_toolkitScale = scale; }
    AtspiAccessible* object() const { return m_object; }
    int64_t pid() const { return m_pid; }

    Role role();
    ElementRef parent();
    // None for a password field.
    std::optional<QString> text();
    std::optional<TextRange> selection();
    std::optional<Rect> boundsOfRange(const TextRange& range);
    std::optional<Rect> frame();
    bool selectRange(const TextRange& range);
    bool replaceSelection(const QString& text);
    bool isPassword();

private:
    TextUnits units();
    static constexpr std::chrono::milliseconds TextKeptFor { 5 };

    std::optional<QString> readText();
    std::optional<TextRange> currentRange(const QString& text);
    // Deletes the range of `contents` (the element's text as last read) and inserts the
    // replacement there; false when the toolkit refused either.
    bool replaceRange(const QString& contents, const TextRange& range, const QString& replacement);

    Kind m_kind;
    AtspiAccessible* m_object;
    int64_t m_pid;
    double m_toolkitScale = 1;
    std::optional<TextUnits> m_units;
    bool m_selectionGoesUnanswered = false; // known with m_units
    // The range last set through this element: the one a following text write replaces,
    // whatever the toolkit reports as its selection by then.
    std::optional<TextRange> m_setRange;
    // The whole text as last read, and when: the questions of one insertion ask for it again
    // within milliseconds, each time a round trip to the application.
    std::optional<QString> m_text;
    std::chrono::steady_clock::time_point m_textReadAt;
};

// The interface's role for one of AT-SPI's.
Role roleFor(int atspiRole, bool singleLine, bool multiLine);

} // namespace quorvel::x11
