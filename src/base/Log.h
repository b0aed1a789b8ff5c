#pragma once

#include <QString>

#include <functional>

namespace quorvel {

// Writes one line to standard output: "[Component] message". Lines never carry typed text,
// queries, snippet texts or clipboard contents.
void logLine(const QString& line);

// Tests divert the lines; an empty sink restores standard output.
using LogSink = std::function<void(const QString& line)>;
void setLogSink(LogSink sink);

} // namespace quorvel
