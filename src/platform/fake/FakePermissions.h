#pragma once

#include "platform/Permissions.h"

namespace quorvel::fake {

// The hook's keys offered and accessibility on, unless a test takes them away. Requests only count: granting is
// up to the test, as it is up to the user.
class FakePermissions final : public Permissions {
public:
    void setOffersKeyboardHook(bool offers) { m_offersKeyboardHook = offers; }
    void setAccessibility(bool granted) { m_accessibility = granted; }
    int accessibilityRequests() const { return m_accessibilityRequests; }
    int accessibilitySettingsOpened() const { return m_accessibilitySettingsOpened; }

    bool offersKeyboardHook() override { return m_offersKeyboardHook; }
    bool hasAccessibility() override { return m_accessibility; }
    void requestAccessibility() override { ++m_accessibilityRequests; }
    void openAccessibilitySettings() override { ++m_accessibilitySettingsOpened; }

    // Not virtual: lets FakeAccessibility and FakeEventTap ask without counting as the program.
    bool accessibilityGranted() const { return m_accessibility; }

private:
    bool m_offersKeyboardHook = true;
    bool m_accessibility = true;
    int m_accessibilityRequests = 0;
    int m_accessibilitySettingsOpened = 0;
};

} // namespace quorvel::fake
