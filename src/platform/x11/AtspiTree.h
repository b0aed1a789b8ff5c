#pragma once

#include <atspi/atspi.h>
#include <cstdint>

namespace quorvel::x11 {

// The AT-SPI calls that walk an application's tree, each a round trip into the application
// with its error dropped: a failed call reads as nothing there.

bool hasState(AtspiAccessible* object, AtspiStateType state);
int64_t processOf(AtspiAccessible* object);
// The caller owns the child's reference.
AtspiAccessible* childAt(AtspiAccessible* object, gint index);
gint childCount(AtspiAccessible* object);
// The desktop's application of the process, or none; the caller owns the reference.
AtspiAccessible* applicationOfProcess(int64_t pid);
// The application's active window, or none; the caller owns the reference. While a grab
// (ours, on the key that confirms) holds the keyboard, GTK 4 calls none of its windows active.
AtspiAccessible* activeWindow(AtspiAccessible* application);
// The application's active window, else its first one; the caller owns the reference.
AtspiAccessible* activeWindowOf(AtspiAccessible* application);
bool hasActiveWindow(AtspiAccessible* application);

} // namespace quorvel::x11
