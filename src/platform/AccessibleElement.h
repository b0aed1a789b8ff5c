#pragma once

#include <memory>

namespace quorvel {

// An element of another application's user interface. Opaque: only the backend that made
// it can read it. Released when the last reference goes.
class AccessibleElement {
public:
    AccessibleElement() = default;
    AccessibleElement(const AccessibleElement&) = delete;
    AccessibleElement& operator=(const AccessibleElement&) = delete;
    virtual ~AccessibleElement() = default;
};
using ElementRef = std::shared_ptr<AccessibleElement>;

} // namespace quorvel
