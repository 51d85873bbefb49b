#include "update/echo_check.h"

#include "update/event_clock.h"
#include "update/icmp_echo_client.h"

namespace update {

namespace {

EchoResult waitForReply(EchoClient &client, EchoClock &clock)
{
    const qint64 attempt = clock.elapsedMs();
    for (;;) {
        if (const std::optional<int> bytes = client.takeReply())
            return *bytes > 0 ? EchoResult::Reply : EchoResult::NoAnswer;
        if (clock.elapsedMs() - attempt > kEchoReplyWaitMs)
            return EchoResult::NoAnswer;
        clock.pause(kEchoPauseMs);
    }
}

} // namespace

EchoCheckResult Send_Ping(EchoClient &client, EchoClock &clock, const QString &host)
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
        result.ping_res = waitForReply(client, clock);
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
