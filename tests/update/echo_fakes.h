#pragma once

#include "update/echo_check.h"

#include <functional>
#include <optional>
#include <utility>

namespace test_support {

// A device that answers every request at once with the given number of data bytes (none: it never
// answers), or an address the client cannot use.
class InstantDevice : public update::EchoClient
{
public:
    explicit InstantDevice(int bytes, bool usable = true) : m_bytes(bytes), m_usable(usable) {}
    bool send(const QString &, const QByteArray &, QString *errorString) override
    {
        if (!m_usable)
            *errorString = QStringLiteral("unusable");
        m_answered = false;
        return m_usable;
    }
    std::optional<int> takeReply() override
    {
        if (m_answered || m_bytes < 0)
            return std::nullopt;
        m_answered = true;
        return m_bytes;
    }

private:
    int m_bytes;
    bool m_usable;
    bool m_answered = false;
};

// Time that passes only when the check pauses or looks at the clock (a millisecond a look), so a device
// that never answers, or answers without data at once, costs no real seconds. Each pause first runs
// what the test does while the check waits, as the real clock processes the user's input then.
class SteppingClock : public update::EchoClock
{
public:
    explicit SteppingClock(std::function<void()> duringPause = {}) : m_duringPause(std::move(duringPause)) {}
    qint64 elapsedMs() const override { return ++m_now; }
    void pause(int ms) override
    {
        if (m_duringPause)
            m_duringPause();
        m_now += ms;
    }

private:
    mutable qint64 m_now = 0;
    std::function<void()> m_duringPause;
};

} // namespace test_support
