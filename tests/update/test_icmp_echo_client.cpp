/*
 * Tests the ICMP echo client against the loopback interface, and how it reads host text. The first
 * test sends one echo directly and polls takeReply for its data. It then runs the full Send_Ping
 * check with RealClock, a clock that truly sleeps. The data-driven tests check two things:
 * unusable hosts are refused with Failure::UnusableAddress and a reason, and resolveIpv4 reads
 * dotted forms as the platform's resolver does.
 */
#include "update/echo_check.h"
#include "update/icmp_echo_client.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

namespace {

// Clock for Send_Ping that measures real time from its construction, and blocks the calling thread
// in pause, so the check waits for a real reply.
class RealClock : public update::EchoClock
{
public:
    RealClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    void pause(int ms) override { QThread::msleep(ms); }

private:
    QElapsedTimer m_timer;
};

} // namespace

class TestIcmpEchoClient : public QObject
{
    Q_OBJECT

private slots:
    void loopbackAnswersWithData();
    void unusableAddressesAreRefused_data();
    void unusableAddressesAreRefused();
    void dottedAddressesAreReadAsTheSystemReadsThem_data();
    void dottedAddressesAreReadAsTheSystemReadsThem();
};

void TestIcmpEchoClient::loopbackAnswersWithData()
{
    update::IcmpEchoClient client;
    QString reason;
    // A machine that forbids ICMP sockets makes send fail with NoSocket; the test is then skipped,
    // not failed, because no echo can reach loopback.
    if (!client.send(QStringLiteral("127.0.0.1"), QByteArray("127.0.0.1"), &reason)) {
        QCOMPARE(client.lastFailure(), update::IcmpEchoClient::Failure::NoSocket);
        QSKIP(qPrintable(QStringLiteral("This machine forbids ICMP sockets: %1").arg(reason)));
    }
    std::optional<int> reply;
    // Polls at most 400 times 5 ms, about two seconds, and stops at the first reply.
    for (int wait = 0; wait < 400 && !reply; ++wait) {
        QThread::msleep(5);
        reply = client.takeReply();
    }
    QVERIFY(reply.has_value());
    // The answer must carry kPacketSize less 8 bytes, the length of an ICMP echo header.
    QCOMPARE(*reply, update::IcmpEchoClient::kPacketSize - 8);

    RealClock clock;
    const update::EchoCheckResult result = update::Send_Ping(client, clock, QStringLiteral("127.0.0.1"));
    QVERIFY(result.answered);
    QCOMPARE(result.ping_res, update::EchoResult::Reply);
}

void TestIcmpEchoClient::unusableAddressesAreRefused_data()
{
    QTest::addColumn<QString>("host");
    // 300 is outside the 0 to 255 range of an octet; the empty and IPv6 rows show that only an
    // IPv4 address is usable.
    QTest::newRow("octet too large") << "300.168.2.205";
    QTest::newRow("empty") << "";
    QTest::newRow("IPv6") << "::1";
}

void TestIcmpEchoClient::unusableAddressesAreRefused()
{
    QFETCH(QString, host);
    update::IcmpEchoClient client;
    QString reason;
    QVERIFY(!client.send(host, host.toLatin1(), &reason));
    QCOMPARE(client.lastFailure(), update::IcmpEchoClient::Failure::UnusableAddress);
    QVERIFY(!reason.isEmpty());
}

// The system's resolver reads a dotted address, as Qt's own parser did; glibc's as inet_aton does:
// leading zeros are octal, a short form fills the last part. Blanks around it do not count.
void TestIcmpEchoClient::dottedAddressesAreReadAsTheSystemReadsThem_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<quint32>("address");
    QTest::newRow("plain") << "192.168.1.10" << quint32(0xC0A8010A);
#ifdef Q_OS_LINUX
    // Leading zeros read as octal: 001 is 1 and 010 is 8, so the last byte is 0x08, not 0x0A.
    QTest::newRow("leading zeros") << "192.168.001.010" << quint32(0xC0A80108);
    // With three parts, the last one fills the low 16 bits: 3 becomes 0x0003, so 1.2.3 gives
    // 0x01020003.
    QTest::newRow("three parts") << "1.2.3" << quint32(0x01020003);
#endif
    QTest::newRow("blanks around") << " 10.0.0.1 " << quint32(0x0A000001);
}

void TestIcmpEchoClient::dottedAddressesAreReadAsTheSystemReadsThem()
{
    QFETCH(QString, host);
    QFETCH(quint32, address);
    QCOMPARE(update::resolveIpv4(host), std::optional<quint32>(address));
}

QTEST_GUILESS_MAIN(TestIcmpEchoClient)
#include "test_icmp_echo_client.moc"
