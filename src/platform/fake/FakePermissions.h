#pragma once

#include "platform/Permissions.h"

namespace quorvel::fake {

// Both permissions granted unless a test takes them away. Requests only count: granting is
// up to the test, as it is up to the user.
class FakePermissions final : public Permissions {
public:
    void setInputMonitoring(bool granted) { m_inputMonitoring = granted; }
    void setAccessibility(bool granted) { m_accessibility = granted; }
    int inputMonitoringRequests() const { return m_inputMonitoringRequests; }
    int accessibilityRequests() const { return m_accessibilityRequests; }
    int inputMonitoringSettingsOpened() const { return m_inputMonitoringSettingsOpened; }
    int accessibilitySettingsOpened() const { return m_accessibilitySettingsOpened; }

    bool hasInputMonitoring() override { return m_inputMonitoring; }
    void requestInputMonitoring() override { ++m_inputMonitoringRequests; }
    bool hasAccessibility() override { return m_accessibility; }
    void requestAccessibility() override { ++m_accessibilityRequests; }
    void openInputMonitoringSettings() override { ++m_inputMonitoringSettingsOpened; }
    void openAccessibilitySettings() override { ++m_accessibilitySettingsOpened; }

    // Not virtual: lets FakeAccessibility and FakeEventTap ask without counting as the program.
    bool accessibilityGranted() const { return m_accessibility; }

private:
    bool m_inputMonitoring = true;
    bool m_accessibility = true;
    int m_inputMonitoringRequests = 0;
    int m_accessibilityRequests = 0;
    int m_inputMonitoringSettingsOpened = 0;
    int m_accessibilitySettingsOpened = 0;
};

} // namespace quorvel::fake
