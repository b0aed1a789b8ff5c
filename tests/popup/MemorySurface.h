#pragma once

#include "popup/PopupSurface.h"
#include "support/Printers.h"

namespace quorvel::test {

// A popup window that only remembers where it was put.
class MemorySurface final : public PopupSurface {
public:
    void show(const Rect& frame) override
    {
        m_frame = frame;
        m_visible = true;
        ++m_showCount;
    }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    Rect frame() const override { return m_frame; }
    int showCount() const { return m_showCount; }

private:
    Rect m_frame;
    bool m_visible = false;
    int m_showCount = 0;
};

} // namespace quorvel::test
