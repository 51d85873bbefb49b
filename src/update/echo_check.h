#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace update {

// Sends ICMP echo requests and reports their replies; the real client and the tests' scripted one.
class EchoClient
{
public:
    virtual ~EchoClient() = default;
    // Sends one echo request with the data to the host. False, with the reason, when the host is no
    // usable address or the request cannot be sent.
    virtual bool send(const QString &host, const QByteArray &data, QString *errorString) = 0;
    // The number of data bytes of the reply to the last request, once it has arrived.
    virtual std::optional<int> takeReply() = 0;
};

// The time the check measures and the pause between two looks at the client. The real pause keeps
// the windows painting and answering the user.
class EchoClock
{
public:
    virtual ~EchoClock() = default;
    virtual qint64 elapsedMs() const = 0;
    virtual void pause(int ms) = 0;
};

// A new client and a new clock for each check: the real ones, or a test's device and time.
using EchoClientFactory = std::function<std::unique_ptr<EchoClient>()>;
using EchoClockFactory = std::function<std::unique_ptr<EchoClock>()>;

// The ICMP client of the system and the clock that keeps the windows answering.
EchoClientFactory systemEchoClients();
EchoClockFactory eventProcessingClocks();

// What the last attempt of the echo check found.
enum class EchoResult {
    None = 0,     // no attempt could be made
    Reply = 1,    // a reply with data
    NoAnswer = 2, // a reply without data, or none in time
};

struct EchoCheckResult
{
    bool answered = false; // the last attempt got a reply with data
    EchoResult ping_res = EchoResult::None;
    QString errorString;  // set when the client could not use the address
    bool stopped = false; // the user stopped the check before it had its answer
};

constexpr int kEchoReplyWaitMs = 400;
constexpr int kEchoCheckLimitMs = 5000;
constexpr int kEchoPauseMs = 10;

// Whether the user has asked to stop waiting; looked at after every pause, where the user's click
// arrives.
using StopRequest = std::function<bool()>;

// Asks the device with echo requests until it has answered twice or the time limit has passed; the
// last attempt decides. A stop ends the check at once as a failed one.
EchoCheckResult Send_Ping(EchoClient &client, EchoClock &clock, const QString &host,
                          const StopRequest &stopRequested = {});

} // namespace update
