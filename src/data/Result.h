#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace quorvel {

// Nothing to return but success.
struct Done {
    friend bool operator==(const Done&, const Done&) = default;
};

// A value, or an error text fit to show the user.
template <typename T = Done> class Result {
public:
    Result(T value)
        : m_state(std::move(value))
    {
    }
    static Result failure(QString error) { return Result(Error { std::move(error) }); }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(m_state); }
    T& value() { return std::get<T>(m_state); }
    const QString& error() const { return std::get<Error>(m_state).text; }

    // Carries the error of another result over to this type.
    template <typename U> static Result failureOf(const Result<U>& other) { return failure(other.error()); }

    // The next step on the value, or this result's error carried over to the step's type.
    template <typename F> auto andThen(F&& next) const -> decltype(next(std::declval<const T&>()))
    {
        using Next = decltype(next(std::declval<const T&>()));
        return ok() ? next(value()) : Next::failureOf(*this);
    }

private:
    struct Error {
        QString text;
    };
    explicit Result(Error error)
        : m_state(std::move(error))
    {
    }

    std::variant<T, Error> m_state;
};

} // namespace quorvel
