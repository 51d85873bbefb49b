#include "update/icmp_echo_client.h"

#include <QUrl>

#include <algorithm>

#ifdef Q_OS_WIN
// winsock2.h before windows.h, and both before the IP helper's headers, which use their types.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on
#else
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace update {

namespace {

#ifdef Q_OS_WIN
// The resolver needs Winsock started once in the process; it is never stopped.
bool startWinsock()
{
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
#endif

// The first IPv4 address the system's resolver gives for the name; AI_NUMERICHOST asks for a dotted
// address only.
std::optional<quint32> lookUpIpv4(const QByteArray &name, int flags)
{
#ifdef Q_OS_WIN
    if (!startWinsock())
        return std::nullopt;
#endif
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = flags;
    addrinfo *found = nullptr;
    if (getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::optional<quint32> address;
    for (const addrinfo *entry = found; entry && !address; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET)
            address = ntohl(reinterpret_cast<const sockaddr_in *>(entry->ai_addr)->sin_addr.s_addr);
    }
    freeaddrinfo(found);
    return address;
}

} // namespace

std::optional<quint32> resolveIpv4(const QString &host)
{
    const QString trimmed = host.trimmed();
    // A text of digits and dots that is no address (an octet above 255, too many parts) is no host
    // name either, nor is an IPv6 address: do not ask the name service about them.
    const bool numeric =
        std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
    if (trimmed.isEmpty() || trimmed.contains(u':'))
        return std::nullopt;
    if (numeric)
        return lookUpIpv4(trimmed.toLatin1(), AI_NUMERICHOST);
    return lookUpIpv4(QUrl::toAce(trimmed), 0);
}

namespace {

QByteArray payload(const QByteArray &data, int size)
{
    QByteArray bytes = data.left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

bool IcmpEchoClient::openTarget(const QString &host, QString *errorString)
{
    m_failure = Failure::None;
    const std::optional<quint32> resolved = resolveIpv4(host);
    if (!resolved) {
        m_failure = Failure::UnusableAddress;
        *errorString = QStringLiteral("\"%1\" is no IPv4 address or known host name").arg(host);
        return false;
    }
    m_target = *resolved;
    return openSocket(errorString);
}

#ifdef Q_OS_WIN

IcmpEchoClient::IcmpEchoClient() = default;

IcmpEchoClient::~IcmpEchoClient()
{
    if (m_socket != -1)
        IcmpCloseHandle(reinterpret_cast<HANDLE>(m_socket));
}

bool IcmpEchoClient::openSocket(QString *errorString)
{
    if (m_socket != -1)
        return true;
    const HANDLE handle = IcmpCreateFile();
    if (handle == INVALID_HANDLE_VALUE) {
        m_failure = Failure::NoSocket;
        *errorString = QStringLiteral("The ICMP service of this computer cannot be opened (error %1)")
                           .arg(GetLastError());
        return false;
    }
    m_socket = reinterpret_cast<qintptr>(handle);
    return true;
}

bool IcmpEchoClient::send(const QString &host, const QByteArray &data, QString *errorString)
{
    m_pendingReply.reset();
    if (!openTarget(host, errorString))
        return false;
    QByteArray request = payload(data, kPacketSize - 8);
    QByteArray reply(int(sizeof(ICMP_ECHO_REPLY)) + request.size() + 8, '\0');
    const DWORD count =
        IcmpSendEcho(reinterpret_cast<HANDLE>(m_socket), htonl(m_target), request.data(),
                     WORD(request.size()), nullptr, reply.data(), DWORD(reply.size()), kReceiveTimeoutMs);
    const auto *echo = reinterpret_cast<const ICMP_ECHO_REPLY *>(reply.constData());
    m_pendingReply = (count > 0 && echo->Status == IP_SUCCESS) ? int(echo->DataSize) : 0;
    return true;
}

std::optional<int> IcmpEchoClient::takeReply()
{
    return std::exchange(m_pendingReply, std::nullopt);
}

#else

IcmpEchoClient::IcmpEchoClient() : m_identifier(quint16(::getpid() & 0xFFFF)) {}

IcmpEchoClient::~IcmpEchoClient()
{
    if (m_socket >= 0)
        ::close(int(m_socket));
}

bool IcmpEchoClient::openSocket(QString *errorString)
{
    if (m_socket >= 0)
        return true;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, IPPROTO_ICMP);
    const int datagramError = errno;
    m_rawSocket = fd < 0;
    if (fd < 0)
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (fd < 0) {
        m_failure = Failure::NoSocket;
        *errorString = QStringLiteral("This computer does not allow this program to send echo requests "
                                      "(ICMP datagram socket: %1; raw socket: %2)")
                           .arg(QString::fromLocal8Bit(std::strerror(datagramError)),
                                QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_socket = fd;
    return true;
}

namespace {

quint16 internetChecksum(const QByteArray &bytes)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        sum += quint32(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]));
    if (bytes.size() % 2)
        sum += quint32(quint8(bytes[bytes.size() - 1]) << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray &data)
{
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    packet.append(payload(data, IcmpEchoClient::kPacketSize - 8));
    const quint16 checksum = internetChecksum(packet);
    packet[2] = char(checksum >> 8);
    packet[3] = char(checksum & 0xFF);
    return packet;
}

} // namespace

bool IcmpEchoClient::send(const QString &host, const QByteArray &data, QString *errorString)
{
    if (!openTarget(host, errorString))
        return false;
    // Drop late replies to earlier requests, so the next reply belongs to this one.
    char drain[2048];
    while (::recv(int(m_socket), drain, sizeof drain, 0) > 0) {
    }
    const QByteArray packet = echoRequest(m_identifier, m_sequence, data);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(m_target);
    if (::sendto(int(m_socket), packet.constData(), size_t(packet.size()), 0,
                 reinterpret_cast<const sockaddr *>(&target), sizeof target) < 0) {
        m_failure = Failure::UnusableAddress;
        *errorString = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<int> IcmpEchoClient::takeReply()
{
    char buffer[4096];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = ::recvfrom(int(m_socket), buffer, sizeof buffer, 0,
                                            reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (received <= 0)
            return std::nullopt;
        if (ntohl(from.sin_addr.s_addr) != m_target)
            continue;
        // A raw socket delivers the IP header too; a datagram socket only the ICMP message, whose
        // identifier the system has chosen.
        int offset = 0;
        if (m_rawSocket) {
            offset = (quint8(buffer[0]) & 0x0F) * 4;
            if (received < offset + 8)
                continue;
            const auto identifier = quint16(quint8(buffer[offset + 4]) << 8 | quint8(buffer[offset + 5]));
            if (identifier != m_identifier)
                continue;
        }
        if (received < offset + 8 || quint8(buffer[offset]) != ICMP_ECHOREPLY)
            continue;
        return int(received - offset - 8);
    }
}

#endif

} // namespace update
