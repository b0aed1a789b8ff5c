#pragma once

#include <functional>
#include <memory>

namespace quorvel::ibus {

class EngineHost;

// Our side of ibus-daemon: connects to it whenever one runs (at start, later, after a
// restart), offers the engine through a factory on that connection, registers the
// component at run time and owns its bus name, so the daemon asks us for engine instances
// instead of starting the program again. Nothing here blocks on the daemon.
class EngineService final {
public:
    static constexpr const char* ComponentName = "org.freedesktop.IBus.Quorvel";
    static constexpr const char* EngineName = "quorvel";

    explicit EngineService(EngineHost& host);
    ~EngineService();
    EngineService(const EngineService&) = delete;
    EngineService& operator=(const EngineService&) = delete;

    bool isConnected() const;

    // After the engine is offered on a new connection, and after the daemon went away (its
    // engine instances are destroyed first).
    std::function<void()> onConnected;
    std::function<void()> onDisconnected;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace quorvel::ibus
