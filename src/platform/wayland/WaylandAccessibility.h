#pragma once

#include "platform/Accessibility.h"

namespace quorvel::wayland {

// Other applications' text is reached through the input method here, never through the
// accessibility bus: every request is refused as untrusted.
class WaylandAccessibility final : public Accessibility {
public:
    ElementRef systemWide() override { return m_systemWide; }
    AXResult copyAttribute(const ElementRef&, const QString&) override { return { AXError::NotTrusted, {} }; }
    AXResult copyParameterizedAttribute(const ElementRef&, const QString&, const AXValue&) override
    {
        return { AXError::NotTrusted, {} };
    }
    AXError setAttribute(const ElementRef&, const QString&, const AXValue&) override { return AXError::NotTrusted; }

private:
    ElementRef m_systemWide = std::make_shared<AccessibleElement>();
};

} // namespace quorvel::wayland
