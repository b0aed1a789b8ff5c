#pragma once

#include <optional>

namespace quorvel {

// The commands that run without a desktop: search, import, export, --version and --help.
// Results go to standard output and messages to standard error, so that a script can read
// the results; the store's log lines join the messages only with --verbose. Gives the exit
// code (2 for arguments it does not understand), or nothing when the arguments ask for the
// desktop program: none, --ibus or --verbose.
std::optional<int> runCommandLine(int argc, char** argv);

} // namespace quorvel
