#pragma once

#include "platform/KeySynthesizer.h"

#include <functional>
#include <vector>

namespace quorvel::fake {

// One synthetic key event the program posted.
struct PostedKey {
    int64_t keyCode = 0;
    bool keyDown = true;
    uint64_t flags = 0;
    friend bool operator==(const PostedKey&, const PostedKey&) = default;
};

// Records every posted key and hands it to the desktop's event queue (FakeDesktop sets the
// sink). A failing synthesizer posts nothing, records nothing and answers false.
class FakeKeySynthesizer final : public KeySynthesizer {
public:
    void setSink(std::function<void(const PostedKey&)> sink) { m_sink = std::move(sink); }
    void setFailing(bool failing) { m_failing = failing; }
    const std::vector<PostedKey>& posted() const { return m_posted; }
    void clearPosted() { m_posted.clear(); }

    bool postKey(int64_t keyCode, bool keyDown, uint64_t flags) override
    {
        if (m_failing)
            return false;
        const PostedKey key { keyCode, keyDown, flags };
        m_posted.push_back(key);
        if (m_sink)
            m_sink(key);
        return true;
    }

private:
    std::function<void(const PostedKey&)> m_sink;
    std::vector<PostedKey> m_posted;
    bool m_failing = false;
};

} // namespace quorvel::fake
