#pragma once

namespace quorvel {

// Quorvel's input method as the desktop offers it: whether the engine `quorvel` can be used,
// whether it is among the user's input sources, adding it there, and which of the two
// channels (the input method, or the keyboard hook of an X11 session) serves typing now.
class InputSources {
public:
    enum class Session {
        X11, // the keyboard hook works, and the application in front is known
        Wayland, // only an input method sees typing; which application is in front is not said
    };
    enum class Channel { None, InputMethod, KeyboardHook };

    struct State {
        bool inputMethodInstalled = false; // the input method framework (IBus) is installed
        bool inputMethodRunning = false; // its daemon answers
        bool engineActive = false; // `quorvel` is its current engine
        bool listed = false; // `quorvel` is among the desktop's input sources
        bool canAdd = false; // the desktop keeps a list of input sources that can take it
        friend bool operator==(const State&, const State&) = default;
    };

    // The name of Quorvel's engine, in IBus and in the desktop's list of input sources.
    static constexpr char EngineName[] = "quorvel";

    InputSources() = default;
    InputSources(const InputSources&) = delete;
    InputSources& operator=(const InputSources&) = delete;
    virtual ~InputSources() = default;

    // Fixed for the life of the program.
    virtual Session session() const = 0;
    // The last reading; cheap.
    virtual State state() const = 0;
    // Asks the desktop again without waiting for its answer; state() has it once it came.
    virtual void refresh() = 0;
    // Adds `quorvel` to the desktop's input sources, keeping the others; false when the
    // desktop did not take it.
    virtual bool add() = 0;

    // The input method while `quorvel` is its engine, else the keyboard hook where the
    // session has one.
    static Channel channelServing(Session session, const State& state)
    {
        if (state.engineActive)
            return Channel::InputMethod;
        return session == Session::X11 ? Channel::KeyboardHook : Channel::None;
    }
    Channel activeChannel() const { return channelServing(session(), state()); }
};

} // namespace quorvel
