#pragma once

#include "updates/UpdateDialogs.h"

#include <vector>

namespace quorvel::test {

// Keeps every dialog the updater asks to show, and lets a test press a button of the one
// shown last, as the user would.
class RecordingUpdateDialogs final : public UpdateDialogs {
public:
    struct State {
        std::vector<UpdateDialog> shown;
        ButtonHandler handler;
        bool open = false;
    };

    // The updater owns its dialogs; the test keeps the state.
    explicit RecordingUpdateDialogs(State& state)
        : m_state(state)
    {
    }

    void show(const UpdateDialog& dialog, ButtonHandler onButton) override
    {
        m_state.shown.push_back(dialog);
        m_state.handler = std::move(onButton);
        m_state.open = true;
    }
    void close() override
    {
        m_state.handler = {};
        m_state.open = false;
    }

private:
    State& m_state;
};

// Presses button `index` of the dialog shown last (-1 closes it).
inline void press(RecordingUpdateDialogs::State& state, int index)
{
    auto handler = std::exchange(state.handler, {});
    state.open = false;
    if (handler)
        handler(index);
}

} // namespace quorvel::test
