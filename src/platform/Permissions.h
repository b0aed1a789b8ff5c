#pragma once

namespace quorvel {

// The two permissions the program needs (stateless checks and requests): listening to the keyboard (input monitoring) and
// reading and writing other applications' text (accessibility). Every answer is read afresh.
class Permissions {
public:
    Permissions() = default;
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;
    virtual ~Permissions() = default;

    virtual bool hasInputMonitoring() = 0;
    virtual void requestInputMonitoring() = 0;
    virtual bool hasAccessibility() = 0;
    // Shows the system's prompt when the process is not yet trusted.
    virtual void requestAccessibility() = 0;
    // Bring up the system settings where the user grants each permission.
    virtual void openInputMonitoringSettings() = 0;
    virtual void openAccessibilitySettings() = 0;
};

} // namespace quorvel
