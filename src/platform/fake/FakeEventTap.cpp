#include "FakeEventTap.h"

#include "FakePermissions.h"

namespace quorvel::fake {

void FakeEventTap::disableBySystem(TapEvent::Type reason)
{
    if (!exists())
        return;
    m_enabled = false;
    m_pendingNotice = reason;
}

std::optional<TapEvent::Type> FakeEventTap::takePendingNotice()
{
    return std::exchange(m_pendingNotice, std::nullopt);
}

bool FakeEventTap::takeSecureInputNotice()
{
    if (!isEnabled())
        return false;
    const bool secure = isSecureInputActive();
    const bool due = secure && !m_secureInputNoticed;
    m_secureInputNoticed = secure;
    return due;
}

void FakeEventTap::holdUserKeys(bool hold)
{
    if (hold) {
        ++m_holds;
        return;
    }
    if (m_holds == 0 || --m_holds > 0)
        return;
    if (m_holdReleased)
        m_holdReleased();
}

bool FakeEventTap::create(Callback callback)
{
    ++m_createAttempts;
    if (!m_creationAllowed || !m_permissions.accessibilityGranted() || !callback)
        return false;
    m_callback = std::move(callback);
    m_enabled = true;
    m_pendingNotice.reset();
    return true;
}

void FakeEventTap::destroy()
{
    m_callback = nullptr;
    m_enabled = false;
    m_pendingNotice.reset();
    m_withholdable.clear();
}

} // namespace quorvel::fake
