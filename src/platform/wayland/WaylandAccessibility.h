#pragma once

#include "platform/Accessibility.h"

namespace quorvel::wayland {

// Other applications' text is reached through the input method here, never through the
// accessibility bus: no element is ever found, so nothing is read or written.
class WaylandAccessibility final : public Accessibility {
public:
    ElementRef focusedApplication() override { return nullptr; }
    bool frontApplicationAnswers() override { return true; }
    ElementRef focusedElement(const ElementRef&) override { return nullptr; }
    ElementRef focusedWindow(const ElementRef&) override { return nullptr; }
    Role role(const ElementRef&) override { return Role::Other; }
    ElementRef parent(const ElementRef&) override { return nullptr; }
    bool hasText(const ElementRef&) override { return false; }
    std::optional<TextRange> selection(const ElementRef&) override { return std::nullopt; }
    std::optional<TextSpan> textBefore(const ElementRef&, long long, qsizetype) override { return std::nullopt; }
    std::optional<Rect> boundsOfRange(const ElementRef&, TextRange) override { return std::nullopt; }
    std::optional<Rect> frame(const ElementRef&) override { return std::nullopt; }
    bool selectRange(const ElementRef&, TextRange) override { return false; }
    bool replaceText(const ElementRef&, const TextSpan&, const QString&) override { return false; }
};

} // namespace quorvel::wayland
