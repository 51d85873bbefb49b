#pragma once

#include "update/echo_check.h"

#include <optional>

namespace update {

// ICMP echo over IPv4: an unprivileged ICMP datagram socket where the system allows one, else a raw
// socket; IcmpSendEcho on Windows. Requests carry 1024 bytes: the given data, then zeros.
class IcmpEchoClient : public EchoClient
{
public:
    enum class Failure { None, UnusableAddress, NoSocket };

    IcmpEchoClient();
    ~IcmpEchoClient() override;
    IcmpEchoClient(const IcmpEchoClient &) = delete;
    IcmpEchoClient &operator=(const IcmpEchoClient &) = delete;

    bool send(const QString &host, const QByteArray &data, QString *errorString) override;
    std::optional<int> takeReply() override;

    // Why the last send failed.
    Failure lastFailure() const { return m_failure; }

    static constexpr int kPacketSize = 1024;
    static constexpr int kReceiveTimeoutMs = 400;

private:
    // Takes host's address as the target and opens the socket; false, with the failure and its words,
    // when either cannot be done.
    bool openTarget(const QString &host, QString *errorString);
    bool openSocket(QString *errorString);

    Failure m_failure = Failure::None;
    quint32 m_target = 0; // IPv4, host byte order
    quint16 m_identifier = 0;
    quint16 m_sequence = 0;
    bool m_rawSocket = false;
    qintptr m_socket = -1;
    std::optional<int> m_pendingReply; // Windows answers within send()
};

// Resolves a dotted address or a host name to an IPv4 address (host byte order); nothing when there is
// none. Through the system's resolver, so the echo check needs no network library of Qt's.
std::optional<quint32> resolveIpv4(const QString &host);

} // namespace update
