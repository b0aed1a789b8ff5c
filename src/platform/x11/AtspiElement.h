#pragma once

#include "AnswerWatch.h"
#include "TextOffsets.h"
#include "platform/Accessibility.h"

#include <cstdint>
#include <memory>
#include <optional>

typedef struct _AtspiAccessible AtspiAccessible;

namespace quorvel::x11 {

// One accessible of another process, and what is read from and written to it. Positions
// given and taken are the toolkit's own; text is read only in the stretches asked for, and
// units are translated only within them.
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
    // Where the calls into the application are timed; an application that let one run out
    // is asked nothing for a while (AnswerWatch).
    void setAnswerWatch(AnswerWatch* watch) { m_watch = watch; }
    AnswerWatch* answerWatch() const { return m_watch; }
    bool isAnswering() const { return !m_watch || !m_watch->isSilent(m_pid); }

    Role role();
    ElementRef parent();
    // As the interface's calls of the same names; none or false for a password field.
    bool hasText();
    std::optional<TextRange> selection();
    std::optional<TextSpan> textBefore(long long position, qsizetype length);
    std::optional<Rect> boundsOfRange(const TextRange& range);
    std::optional<Rect> frame();
    bool selectRange(const TextRange& range);
    bool replaceText(const TextSpan& replaced, const QString& text);
    bool isPassword();

    // How many positions on each side of a replaced range are read back with it: enough to
    // see that the text beside it stayed as it was.
    static constexpr long long CheckedAround = 16;

private:
    TextUnits units();
    bool isReadable() { return m_kind == Kind::Object && isAnswering() && !isPassword(); }
    // Deletes the toolkit's positions [start, end) and inserts the replacement there; false
    // when the toolkit refused either.
    bool writeRange(long long start, long long end, const QString& replacement);

    Kind m_kind;
    AtspiAccessible* m_object;
    int64_t m_pid;
    double m_toolkitScale = 1;
    AnswerWatch* m_watch = nullptr;
    std::optional<TextUnits> m_units;
    bool m_selectionGoesUnanswered = false; // known with m_units
};

// The interface's role for one of AT-SPI's.
Role roleFor(int atspiRole, bool singleLine, bool multiLine);

} // namespace quorvel::x11
