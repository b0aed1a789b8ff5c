#pragma once

#include <cstdint>

typedef struct _IBusEngine IBusEngine;

namespace quorvel::ibus {
class IBusChannel;
}

namespace quorvel::bench {

// An engine instance of the channel on no connection, enabled and focused as ibus-daemon
// leaves it while a field with our engine has the focus. A key goes in as the daemon's
// ProcessKeyEvent call raises it: through the instance's GObject signal. What the engine
// sends back (the pre-edit) is built but goes nowhere.
class FocusedEngine {
public:
    explicit FocusedEngine(ibus::IBusChannel& channel);
    ~FocusedEngine();
    FocusedEngine(const FocusedEngine&) = delete;
    FocusedEngine& operator=(const FocusedEngine&) = delete;

    // True when the key was withheld.
    bool press(uint32_t keysym);

private:
    IBusEngine* m_engine;
    unsigned m_processKeyEvent;
};

} // namespace quorvel::bench
