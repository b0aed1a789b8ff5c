#include "AtspiTree.h"

namespace quorvel::x11 {

bool hasState(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool result = states && atspi_state_set_contains(states, state);
    if (states)
        g_object_unref(states);
    return result;
}

int64_t processOf(AtspiAccessible* object)
{
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(object, &error);
    g_clear_error(&error);
    return pid;
}

AtspiAccessible* childAt(AtspiAccessible* object, gint index)
{
    GError* error = nullptr;
    AtspiAccessible* child = atspi_accessible_get_child_at_index(object, index, &error);
    g_clear_error(&error);
    return child;
}

gint childCount(AtspiAccessible* object)
{
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(object, &error);
    g_clear_error(&error);
    return count < 0 ? 0 : count;
}

AtspiAccessible* applicationOfProcess(int64_t pid)
{
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return nullptr;
    AtspiAccessible* found = nullptr;
    const gint count = childCount(desktop);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* application = childAt(desktop, i);
        if (application && processOf(application) == pid)
            found = application;
        else if (application)
            g_object_unref(application);
    }
    g_object_unref(desktop);
    return found;
}

AtspiAccessible* activeWindow(AtspiAccessible* application)
{
    const gint count = childCount(application);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* window = childAt(application, i);
        if (window && hasState(window, ATSPI_STATE_ACTIVE))
            return window;
        if (window)
            g_object_unref(window);
    }
    return nullptr;
}

AtspiAccessible* activeWindowOf(AtspiAccessible* application)
{
    if (AtspiAccessible* active = activeWindow(application))
        return active;
    const gint count = childCount(application);
    for (gint i = 0; i < count; ++i) {
        if (AtspiAccessible* window = childAt(application, i))
            return window;
    }
    return nullptr;
}

bool hasActiveWindow(AtspiAccessible* application)
{
    AtspiAccessible* active = activeWindow(application);
    if (active)
        g_object_unref(active);
    return active != nullptr;
}

} // namespace quorvel::x11
