#pragma once

#include <chrono>
#include <cstdint>
#include <map>

namespace quorvel::x11 {

// Which applications let an accessibility call run out its timeout a moment ago. A hung
// application makes every further question wait the whole timeout again, and an insertion
// asks some twenty of them: it is asked nothing more until a while has passed, then once
// again.
class AnswerWatch {
public:
    static constexpr std::chrono::milliseconds SilenceKept { 1000 };

    explicit AnswerWatch(std::chrono::milliseconds callTimeout);

    bool isSilent(int64_t pid) const;
    // A call into the application ended, answered or failed, after `took`.
    void noteCall(int64_t pid, bool failed, std::chrono::steady_clock::duration took);

private:
    std::chrono::milliseconds m_callTimeout;
    std::map<int64_t, std::chrono::steady_clock::time_point> m_silentSince;
};

} // namespace quorvel::x11
