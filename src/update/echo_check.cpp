#include "update/echo_check.h"

#include "update/event_clock.h"
#include "update/icmp_echo_client.h"

namespace update {

namespace {

// The answer to the last request; nothing when the user stopped the wait.
std::optional<EchoResult> waitForReply(EchoClient &client, EchoClock &clock, const StopRequest &stopRequested)
{
    const qint64 attempt = clock.elapsedMs();
    for (;;) {
        if (const std::optional<int> bytes = client.takeReply())
            return *bytes > 0 ? EchoResult::Reply : EchoResult::NoAnswer;
        if (clock.elapsedMs() - attempt > kEchoReplyWaitMs)
            return EchoResult::NoAnswer;
        clock.pause(kEchoPauseMs);
        if (stopRequested && stopRequested())
            return std::nullopt;
    }
}

} // namespace

EchoCheckResult Send_Ping(EchoClient &client, EchoClock &clock, const QString &host,
                          const StopRequest &stopRequested)
{
    EchoCheckResult result;
    const qint64 start = clock.elapsedMs();
    const QByteArray data = host.toLatin1();
    int successes = 0;
    do {
        if (!client.send(host, data, &result.errorString)) {
            result.ping_res = EchoResult::None;
            return result;
        }
        const std::optional<EchoResult> reply = waitForReply(client, clock, stopRequested);
        if (!reply) {
            result.stopped = true;
            return result;
        }
        result.ping_res = *reply;
        if (result.ping_res == EchoResult::Reply && ++successes == 2)
            break;
    } while (clock.elapsedMs() - start <= kEchoCheckLimitMs);
    result.answered = result.ping_res == EchoResult::Reply;
    return result;
}

EchoClientFactory systemEchoClients()
{
    return [] { return std::make_unique<IcmpEchoClient>(); };
}

EchoClockFactory eventProcessingClocks()
{
    return [] { return std::make_unique<EventProcessingClock>(); };
}

} // namespace update
