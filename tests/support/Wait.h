#pragma once

#include <chrono>
#include <functional>

namespace quorvel::test {

// Keeps the Qt main loop running (and with it timers, sockets and the desktop's event
// sources) until the condition holds or the time is up; true when it held. The default
// deadline guards against a hanging test; it is not a measurement.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace quorvel::test
