#include "FocusSearch.h"

#include "AtspiTree.h"

#include <utility>

namespace quorvel::x11 {

FocusSearch::FocusSearch(AtspiAccessible* window, int64_t pid, int nodeBudget)
    : m_window(static_cast<AtspiAccessible*>(g_object_ref(window)))
    , m_pending(static_cast<AtspiAccessible*>(g_object_ref(window)))
    , m_pid(pid)
    , m_budget(nodeBudget)
{
}

FocusSearch::~FocusSearch()
{
    clear();
    if (m_found)
        g_object_unref(m_found);
    g_object_unref(m_window);
}

FocusSearch::Status FocusSearch::advance(std::chrono::steady_clock::time_point until)
{
    if (m_found)
        return Status::Found;
    while (m_budget > 0 && (m_pending || !m_path.empty())) {
        if (m_pending) {
            AtspiAccessible* node = std::exchange(m_pending, nullptr);
            if (visit(node) == Status::Found)
                return Status::Found;
        } else if (Level& level = m_path.back(); level.next < level.count) {
            m_pending = childAt(level.object, level.next++);
        } else {
            g_object_unref(level.object);
            m_path.pop_back();
        }
        if (std::chrono::steady_clock::now() >= until)
            return Status::Searching;
    }
    clear();
    return Status::NotFound;
}

// Takes the node's reference: kept as the focus, as a level to go down, or dropped.
FocusSearch::Status FocusSearch::visit(AtspiAccessible* object)
{
    --m_budget;
    if (hasState(object, ATSPI_STATE_FOCUSED)) {
        m_found = object;
        clear();
        return Status::Found;
    }
    const gint count = childCount(object);
    if (count > 0 && m_budget > 0)
        m_path.push_back(Level { object, 0, count });
    else
        g_object_unref(object);
    return Status::Searching;
}

void FocusSearch::clear()
{
    for (const Level& level : m_path)
        g_object_unref(level.object);
    m_path.clear();
    if (m_pending)
        g_object_unref(m_pending);
    m_pending = nullptr;
}

} // namespace quorvel::x11
