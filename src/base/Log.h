#pragma once

#include <QString>

#include <functional>
#include <source_location>

class QLoggingCategory;

namespace quorvel {

enum class LogLevel { Debug, Info, Warning };

// Writes one line to standard output: "[Component] message". Lines never carry typed text,
// queries, snippet texts or clipboard contents.
//
// Each line belongs to the logging category of the folder it is written from (quorvel.data,
// quorvel.platform.x11, ...; see logCategory). Every category writes info and warnings and
// keeps debug lines back, unless --verbose or QT_LOGGING_RULES says otherwise.
void logLine(const QString& line, LogLevel level = LogLevel::Info,
    const std::source_location& where = std::source_location::current());

// The category of lines written from a source file, by its folder below src/: "quorvel.app",
// "quorvel.data", "quorvel.input", "quorvel.insertion", "quorvel.popup", "quorvel.preferences",
// "quorvel.ui", "quorvel.updates", "quorvel.platform" and one per backend
// ("quorvel.platform.x11", ".ibus", ".wayland", ".fake"); "quorvel" for any other file.
const QLoggingCategory& logCategory(const char* sourceFile);

// Lets the debug lines of every category through (--verbose). QT_LOGGING_RULES still has the
// last word.
void logVerbosely();

// Tests divert the lines; an empty sink restores standard output.
using LogSink = std::function<void(const QString& line)>;
void setLogSink(LogSink sink);

} // namespace quorvel
