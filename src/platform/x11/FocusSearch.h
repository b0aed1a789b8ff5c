#pragma once

#include <atspi/atspi.h>
#include <chrono>
#include <cstdint>
#include <vector>

namespace quorvel::x11 {

// A depth-first search of one window for its focused element, for a toolkit that told no
// focus event. It can stop and go on later: GTK 4's window is a hundred nodes, each a few
// round trips, so searched in one go it holds the main thread for a tenth of a second.
class FocusSearch final {
public:
    enum class Status { Searching, Found, NotFound };

    // Visits at most `nodeBudget` nodes below and including the window.
    FocusSearch(AtspiAccessible* window, int64_t pid, int nodeBudget);
    ~FocusSearch();
    FocusSearch(const FocusSearch&) = delete;
    FocusSearch& operator=(const FocusSearch&) = delete;

    // Visits nodes until the search ends or `until` has passed.
    Status advance(std::chrono::steady_clock::time_point until);
    // Borrowed; set once advance() has said Found.
    AtspiAccessible* found() const { return m_found; }
    int64_t pid() const { return m_pid; }
    AtspiAccessible* window() const { return m_window; } // borrowed

private:
    struct Level {
        AtspiAccessible* object; // owned reference
        gint next;
        gint count;
    };

    Status visit(AtspiAccessible* object);
    void clear();

    AtspiAccessible* m_window; // owned
    std::vector<Level> m_path;
    AtspiAccessible* m_pending; // the next node to visit, owned; null when none
    AtspiAccessible* m_found = nullptr; // owned
    int64_t m_pid;
    int m_budget;
};

} // namespace quorvel::x11
