#pragma once

#include "platform/InputSources.h"

namespace quorvel::fake {

// An X11 session where IBus is not installed, unless a test says otherwise. Adding succeeds
// only where the desktop keeps a list to add to; refreshing only counts, since the state is
// whatever the test set.
class FakeInputSources final : public InputSources {
public:
    void setSession(Session session) { m_session = session; }
    void setState(const State& state) { m_state = state; }
    // Adding fails even where a list exists (the setting is not writable).
    void setAddFails(bool fails) { m_addFails = fails; }
    int refreshes() const { return m_refreshes; }
    int additions() const { return m_additions; }

    Session session() const override { return m_session; }
    State state() const override { return m_state; }
    void refresh() override { ++m_refreshes; }
    bool add() override
    {
        ++m_additions;
        if (!m_state.canAdd || m_addFails)
            return false;
        m_state.listed = true;
        return true;
    }

private:
    Session m_session = Session::X11;
    State m_state;
    bool m_addFails = false;
    int m_refreshes = 0;
    int m_additions = 0;
};

} // namespace quorvel::fake
