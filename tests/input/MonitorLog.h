#pragma once

#include <QString>

namespace quorvel {

// The keyboard monitor's log lines, as it writes them.
inline const QString kStarted = QStringLiteral("[KeyboardMonitor] Event tap started");
inline const QString kStopped = QStringLiteral("[KeyboardMonitor] Event tap stopped");
inline const QString kNoPermission = QStringLiteral("[KeyboardMonitor] No Accessibility permission — waiting for it");
inline const QString kCreateFailed
    = QStringLiteral("[KeyboardMonitor] Failed to create event tap — check Accessibility permission");
inline const QString kReEnabling = QStringLiteral("[KeyboardMonitor] Re-enabling disabled event tap");

} // namespace quorvel
