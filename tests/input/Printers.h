#pragma once

#include "input/TriggerDetector.h"
#include "support/Printers.h"

#include <QString>

#include <optional>
#include <ostream>

namespace quorvel {

inline void PrintTo(const TriggerDetector::State& state, std::ostream* out)
{
    if (state.isIdle())
        *out << "idle";
    else
        *out << "accumulating(\"" << state.query().toStdString() << "\")";
}

} // namespace quorvel
