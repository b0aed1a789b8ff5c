#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

typedef struct _XDisplay Display;

namespace quorvel::x11 {

// Releases a keyboard our grab froze when the main thread does not do it in time: a key
// handler blocked by an application that does not answer must not leave every application
// without a keyboard. Runs on its own thread, on the same (thread-safe) display, because only
// the client that froze the keyboard may release it.
class GrabWatchdog final {
public:
    GrabWatchdog(Display* display, std::chrono::milliseconds limit);
    ~GrabWatchdog();
    GrabWatchdog(const GrabWatchdog&) = delete;
    GrabWatchdog& operator=(const GrabWatchdog&) = delete;

    // The keyboard froze on a key pressed at this server time.
    void arm(unsigned long time);
    // The main thread released it; true when the watchdog had already done so.
    bool disarm();

private:
    void run();

    Display* m_display;
    std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_fired = false;
    bool m_stopping = false;
    unsigned long m_time = 0;
    unsigned long m_generation = 0;
    std::thread m_thread;
};

} // namespace quorvel::x11
