#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

typedef struct _XDisplay Display;

namespace quorvel::x11 {

// Releases a keyboard our grab froze when the main thread does not answer in time: neither a
// handler blocked by an application that does not answer, nor a main thread busy elsewhere,
// may leave every application without a keyboard.
//
// It runs on its own thread with an X connection of its own, on which it sees every key press
// as the server makes it, so a grabbed press is timed from the moment it froze the keyboard,
// whatever the main thread is doing. Only the client that froze the keyboard may thaw it
// (XAllowEvents from another connection does nothing to our grab), so the release itself goes
// through the tap's display, which Xlib lets several threads share (XInitThreads).
class GrabWatchdog final {
public:
    GrabWatchdog(Display* tapDisplay, std::chrono::milliseconds limit);
    ~GrabWatchdog();
    GrabWatchdog(const GrabWatchdog&) = delete;
    GrabWatchdog& operator=(const GrabWatchdog&) = delete;

    // The keycodes whose presses our grabs freeze on; empty while nothing is grabbed.
    void setGrabbedKeycodes(const std::set<unsigned>& keycodes);
    // The main thread hands the frozen key pressed at this server time to its handler. False
    // when the watchdog already released it: the key went to the application, so the handler
    // must not act on it too.
    bool hold(unsigned long time);
    // The main thread is done with the key pressed at this time. False when the watchdog had
    // released it first: nothing more may be sent for that freeze, and the grabs, which the
    // watchdog lifted, are to be taken again.
    bool answer(unsigned long time);

private:
    struct Pending {
        unsigned long time = 0;
        std::chrono::steady_clock::time_point deadline;
        bool held = false;
    };
    struct Done {
        unsigned long time = 0;
        bool byWatchdog = false;
    };

    void openOwnConnection();
    void run();
    int millisecondsToDeadline();
    void readPresses();
    void releaseExpired();
    void release(const Pending& key);
    void wake();
    void finish(unsigned long time, bool byWatchdog);
    const Done* done(unsigned long time) const;
    bool isPending(unsigned long time) const;

    Display* m_tapDisplay;
    Display* m_display = nullptr;
    int m_xinputOpcode = 0;
    std::atomic<bool> m_lost { false };
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::set<unsigned> m_keycodes;
    std::vector<Pending> m_pending;
    std::deque<Done> m_done;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace quorvel::x11
