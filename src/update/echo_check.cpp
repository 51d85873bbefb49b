#include "update/echo_check.h"

namespace update {

namespace {

// One attempt: 1 for a reply with data, 2 for a reply without data or none within the wait.
int waitForReply(EchoClient &client, EchoClock &clock)
{
    const qint64 attempt = clock.elapsedMs();
    for (;;) {
        if (const std::optional<int> bytes = client.takeReply())
            return *bytes > 0 ? 1 : 2;
        if (clock.elapsedMs() - attempt > kEchoReplyWaitMs)
            return 2;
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
            result.ping_res = 0;
            return result;
        }
        result.ping_res = waitForReply(client, clock);
        if (result.ping_res == 1 && ++successes == 2)
            break;
    } while (clock.elapsedMs() - start <= kEchoCheckLimitMs);
    result.answered = result.ping_res == 1;
    return result;
}

} // namespace update
