#pragma once

#include <optional>

namespace quorvel {

// The commands that run without a desktop: search, import, export, --version and --help.
// Results go to standard output and the store's log lines to standard error, so that a
// script can read the results. Gives the exit code, or nothing when the arguments name no
// command and the desktop program should start (--ibus is the desktop program's).
std::optional<int> runCommandLine(int argc, char** argv);

} // namespace quorvel
