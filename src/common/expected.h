#pragma once

#include <QString>
#include <utility>
#include <variant>

// The one shape in which reading, parsing and writing report failure: the value, or the reason it
// could not be had, in words the user can be shown (the system's or the parser's). Routines whose
// result says more than success (which file, how many rows) keep a result of their own.
namespace common {

struct Failure
{
    QString reason;
};

inline Failure fail(QString reason)
{
    return Failure{std::move(reason)};
}

template <typename T> class [[nodiscard]] Expected
{
public:
    Expected(T held) : m_state(std::move(held)) {}
    Expected(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<T>(m_state); }
    T &value() & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    // The reason; empty while ok.
    QString error() const { return ok() ? QString() : std::get<Failure>(m_state).reason; }

private:
    std::variant<T, Failure> m_state;
};

template <> class [[nodiscard]] Expected<void>
{
public:
    Expected() = default;
    Expected(Failure failure) : m_reason(std::move(failure.reason)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_reason; }

private:
    QString m_reason;
    bool m_failed = false;
};

} // namespace common
