#pragma once

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "platform/KeySynthesizer.h"

#include <QStringList>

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
    // Where a character typed by typeText goes (its press); the key is also recorded as posted.
    void setTypedSink(std::function<void(const QString&)> sink) { m_typedSink = std::move(sink); }
    const QStringList& typedTexts() const { return m_typed; }
    void setFailing(bool failing) { m_failing = failing; }
    const std::vector<PostedKey>& posted() const { return m_posted; }
    void clearPosted() { m_posted.clear(); }

    bool postKey(int64_t keyCode, bool keyDown, uint64_t flags) override
    {
        if (m_failing)
            return false;
        post({ keyCode, keyDown, flags });
        return true;
    }

    // One key press and release per user-perceived character.
    bool typeText(const QString& text) override
    {
        if (m_failing)
            return false;
        m_typed.append(text);
        for (const QString& character : text::graphemes(text)) {
            m_posted.push_back({ keys::Other, true, 0 });
            m_posted.push_back({ keys::Other, false, 0 });
            if (m_typedSink)
                m_typedSink(character);
        }
        return true;
    }

private:
    void post(const PostedKey& key)
    {
        m_posted.push_back(key);
        if (m_sink)
            m_sink(key);
    }

    std::function<void(const PostedKey&)> m_sink;
    std::function<void(const QString&)> m_typedSink;
    QStringList m_typed;
    std::vector<PostedKey> m_posted;
    bool m_failing = false;
};

} // namespace quorvel::fake
