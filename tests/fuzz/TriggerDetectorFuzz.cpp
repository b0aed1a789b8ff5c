// Random key streams through the trigger detector: characters of every kind, the special keys,
// random modifier flags and changes of the trigger preference. Checks that the query never
// grows past its cap, that a confirmation always carries a query, that every callback sees
// the state it announces, and that one key causes at most one callback.
#include "FuzzInput.h"
#include "preferences/Preferences.h"
#include "base/Text.h"
#include "input/TriggerDetector.h"
#include "platform/KeyCodes.h"
#include "platform/fake/FakeUserDefaults.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace quorvel;
using fuzz::check;

namespace {

const char* const kCharacters[] = {
    // letters, marks, numbers
    "a", "Z", "q", "\u00e9", "e\u0301", "\u0436", "\u5b57", "\U0001D400", "\u0301", "\u20e3", "0", "7", "\u0663",
    "\u2167", "1\ufe0f\u20e3",
    // emoji
    "\U0001F600", "\U0001F44D\U0001F3FD", "\U0001F1E9\U0001F1EA", "\U0001F468\u200d\U0001F469\u200d\U0001F467",
    // punctuation and symbols, the three extra query characters among them
    ".", ",", "!", "'", "_", "-", "+", " ", "\u00a0", "\u20ac", "ab", "::",
    // the triggers
    ":", ";", "/",
    // control characters
    "", "\x01", "\r", "\n", "\t", "\x1b", "\x7f", "\r\n"
};

const int64_t kKeyCodes[] = { keys::Return, keys::Tab, keys::Space, keys::Delete, keys::Escape, keys::Left, keys::Right,
    keys::Down, keys::Up, keys::V, keys::Other, 0, -1 };

const uint64_t kFlags[] = { 0, 0, 0, keys::ShiftMask, keys::ControlMask, keys::AltMask, keys::SuperMask,
    keys::ShiftMask | keys::SuperMask, 0x100, 0x800000 };

// Mostly the three offered triggers; the rest are stored values the preference must cope with.
const char* const kTriggers[] = { ":", ";", "/", ":", ";", "/", "", "ab", "x", "-", "\u00e9", "\U0001F600" };

class Harness {
public:
    Harness()
    {
        m_detector.onQueryChanged = [this](const QString& query) {
            countCallback();
            check(text::graphemeCount(query) <= TriggerDetector::MaxQueryLength, "query over the cap");
            check(m_detector.state == TriggerDetector::State::accumulating(query), "state behind the query");
        };
        m_detector.onConfirm = [this](const QString& query) {
            countCallback();
            check(!query.isEmpty(), "empty query confirmed");
            check(text::graphemeCount(query) <= TriggerDetector::MaxQueryLength, "confirmed query over the cap");
            check(m_detector.state.isIdle(), "not idle on confirm");
        };
        m_detector.onCancel = [this] {
            countCallback();
            check(m_detector.state.isIdle(), "not idle on cancel");
        };
    }

    void step(fuzz::FuzzInput& in)
    {
        switch (in.pick(10)) {
        case 0:
            return setTrigger(in);
        case 1:
            return press(QString::fromUtf8(in.pickFrom(kCharacters)), in.pickFrom(kKeyCodes), in.pickFrom(kFlags));
        case 2:
            return press(std::nullopt, in.pickFrom(kKeyCodes), in.wide());
        case 3:
            return press(rawText(in), keys::Other, 0);
        case 4:
            return typeRun(in);
        case 5:
            m_detector.state = TriggerDetector::State::idle();
            return;
        default:
            return press(QString::fromUtf8(in.pickFrom(kCharacters)), keys::Other, in.pickFrom(kFlags));
        }
    }

private:
    void press(const std::optional<QString>& characters, int64_t keyCode, uint64_t flags)
    {
        m_callbacks = 0;
        m_detector.handleKey(characters, keyCode, flags);
        const auto& state = m_detector.state;
        check(state.isIdle() || text::graphemeCount(state.query()) <= TriggerDetector::MaxQueryLength,
            "stored query over the cap");
        check(!state.isIdle() || state.query().isEmpty(), "idle state with a query");
    }

    void setTrigger(fuzz::FuzzInput& in)
    {
        m_preferences.setTriggerCharacter(QString::fromUtf8(in.pickFrom(kTriggers)));
    }

    // Up to four arbitrary UTF-16 units: unpaired surrogates, unassigned code points.
    static QString rawText(fuzz::FuzzInput& in)
    {
        QString text;
        const size_t length = 1 + in.pick(4);
        for (size_t i = 0; i < length; ++i) {
            const auto high = static_cast<char16_t>(in.byte() << 8);
            text.append(QChar(static_cast<char16_t>(high | in.byte())));
        }
        return text;
    }

    // Long runs of one character reach the cap, which single random keys rarely do.
    void typeRun(fuzz::FuzzInput& in)
    {
        const QString characters = QString::fromUtf8(in.pickFrom(kCharacters));
        const size_t count = in.pick(90);
        for (size_t i = 0; i < count; ++i)
            press(characters, keys::Other, 0);
    }

    void countCallback() { check(++m_callbacks == 1, "more than one callback for one key"); }

    fake::FakeUserDefaults m_defaults;
    Preferences m_preferences { m_defaults };
    TriggerDetector m_detector { m_preferences };
    int m_callbacks = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    Harness harness;
    while (!in.atEnd())
        harness.step(in);
    return 0;
}
