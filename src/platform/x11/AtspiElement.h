#pragma once

#include "AnswerWatch.h"
#include "TextOffsets.h"
#include "platform/Accessibility.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiText AtspiText;

namespace quorvel::x11 {

// What an application's toolkit does with text. It does not change while the process lives,
// and learning it walks up to the application, two calls a step.
struct ToolkitText {
    TextUnits units;
    bool selectionGoesUnanswered = false;
};
using ToolkitTexts = std::map<int64_t, ToolkitText>; // by process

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
    // Where what is learnt of each application's toolkit is kept, for the elements after this one.
    void setKnownToolkits(ToolkitTexts* known) { m_knownToolkits = known; }
    ToolkitTexts* knownToolkits() const { return m_knownToolkits; }
    // The AT-SPI role the caller has just read of this object, so that it is not asked again.
    void noteRole(int atspiRole);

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
    // How long the role, states and text length read are taken as still true: one insertion
    // asks them a dozen times within a few milliseconds, while a field may turn into a
    // password field at any time. Shorter than a retry's wait for the typed text.
    static constexpr std::chrono::milliseconds Kept { 8 };

private:
    TextUnits units() { return toolkitText().units; }
    ToolkitText toolkitText();
    std::optional<int> atspiRole();
    // The text's length read afresh, or the one read a moment ago; our own writes forget it.
    std::optional<long long> readCount(AtspiText* text);
    std::optional<long long> recentCount(AtspiText* text);
    bool isReadable() { return m_kind == Kind::Object && isAnswering() && !isPassword(); }
    // Deletes the toolkit's positions [start, end) and inserts the replacement there; false
    // when the toolkit refused either.
    bool writeRange(long long start, long long end, const QString& replacement);

    Kind m_kind;
    AtspiAccessible* m_object;
    int64_t m_pid;
    double m_toolkitScale = 1;
    AnswerWatch* m_watch = nullptr;
    ToolkitTexts* m_knownToolkits = nullptr;
    std::optional<ToolkitText> m_toolkit;
    std::optional<int> m_role; // AtspiRole, read at m_roleReadAt
    std::optional<std::pair<bool, bool>> m_lines; // single-line and multi-line states, with m_role
    std::chrono::steady_clock::time_point m_roleReadAt;
    std::optional<long long> m_count;
    std::chrono::steady_clock::time_point m_countReadAt;
};

// The interface's role for one of AT-SPI's.
Role roleFor(int atspiRole, bool singleLine, bool multiLine);

} // namespace quorvel::x11
