#pragma once

#include "input/TriggerDetector.h"

#include <QString>

#include <optional>
#include <ostream>

// Readable failure messages: texts as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quorvel {

inline void PrintTo(const TriggerDetector::State& state, std::ostream* out)
{
    if (state.isIdle())
        *out << "idle";
    else
        *out << "accumulating(\"" << state.query().toStdString() << "\")";
}

} // namespace quorvel
