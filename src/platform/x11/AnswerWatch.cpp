#include "AnswerWatch.h"

namespace quorvel::x11 {

AnswerWatch::AnswerWatch(std::chrono::milliseconds callTimeout)
    : m_callTimeout(callTimeout)
{
}

bool AnswerWatch::isSilent(int64_t pid) const
{
    const auto found = m_silentSince.find(pid);
    return found != m_silentSince.end() && std::chrono::steady_clock::now() - found->second < SilenceKept;
}

// A failure that came before most of the timeout had passed is an answer: a refusal, or an
// object that is gone.
void AnswerWatch::noteCall(int64_t pid, bool failed, std::chrono::steady_clock::duration took)
{
    if (failed && took >= m_callTimeout * 3 / 4)
        m_silentSince[pid] = std::chrono::steady_clock::now();
    else if (!failed)
        m_silentSince.erase(pid);
}

} // namespace quorvel::x11
