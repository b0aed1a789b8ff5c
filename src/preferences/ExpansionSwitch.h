#pragma once

namespace quorvel {

// Expansion switched on or off for the whole program, without quitting. The coordinator
// reads it on every key press; the tray menu shows it and is the only place that flips it.
// It lives for one run: every launch starts switched on.
class ExpansionSwitch final {
public:
    bool isEnabled() const { return m_isEnabled; }
    void toggle() { m_isEnabled = !m_isEnabled; }

private:
    bool m_isEnabled = true;
};

} // namespace quorvel
