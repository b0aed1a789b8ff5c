#pragma once

#include <memory>
#include <utility>

namespace quorvel {

// Lets an object hand out callbacks that hold only a weak reference to it: a guarded
// callback does nothing once the object (and with it this member) is gone.
class Lifetime {
public:
    template <typename F> auto guard(F work) const
    {
        return [alive = std::weak_ptr<const char>(m_token), work = std::move(work)](auto&&... args) mutable {
            if (alive.lock())
                work(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> m_token = std::make_shared<const char>('\0');
};

} // namespace quorvel
