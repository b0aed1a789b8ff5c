#pragma once

#include <QString>

#include <optional>

namespace quorvel {

// Starting the program when the user logs in.
class LoginItem {
public:
    enum class Status { Enabled, NotRegistered };

    LoginItem() = default;
    LoginItem(const LoginItem&) = delete;
    LoginItem& operator=(const LoginItem&) = delete;
    virtual ~LoginItem() = default;

    virtual Status status() = 0;
    // Each gives the error's description on failure, nothing on success.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};

} // namespace quorvel
