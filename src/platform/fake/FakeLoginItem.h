#pragma once

#include "platform/LoginItem.h"

namespace quorvel::fake {

// Registering succeeds and enables the item, unregistering makes it NotRegistered, unless a
// failure text is set; a failed call changes nothing.
class FakeLoginItem final : public LoginItem {
public:
    void setStatus(Status status) { m_status = status; }
    void setRegisterFailure(std::optional<QString> error) { m_registerFailure = std::move(error); }
    void setUnregisterFailure(std::optional<QString> error) { m_unregisterFailure = std::move(error); }
    int registerCalls() const { return m_registerCalls; }
    int unregisterCalls() const { return m_unregisterCalls; }

    Status status() override { return m_status; }
    std::optional<QString> registerItem() override
    {
        ++m_registerCalls;
        if (!m_registerFailure)
            m_status = Status::Enabled;
        return m_registerFailure;
    }
    std::optional<QString> unregisterItem() override
    {
        ++m_unregisterCalls;
        if (!m_unregisterFailure)
            m_status = Status::NotRegistered;
        return m_unregisterFailure;
    }

private:
    Status m_status = Status::NotRegistered;
    std::optional<QString> m_registerFailure;
    std::optional<QString> m_unregisterFailure;
    int m_registerCalls = 0;
    int m_unregisterCalls = 0;
};

} // namespace quorvel::fake
