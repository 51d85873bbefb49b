#include "update/echo_check.h"

#include <QTest>
#include <deque>

namespace {

// A clock that moves only when the check pauses.
class FakeClock : public update::EchoClock
{
public:
    qint64 elapsedMs() const override { return now; }
    void pause(int ms) override { now += ms; }
    qint64 now = 0;
};

// A device that answers the first attempts as scripted: a byte count after a delay, or silence.
class ScriptedDevice : public update::EchoClient
{
public:
    struct Answer
    {
        int afterMs;
        int bytes;
    };
    ScriptedDevice(FakeClock &clock, std::deque<std::optional<Answer>> script)
        : m_clock(clock), m_script(std::move(script))
    {}

    bool send(const QString &host, const QByteArray &data, QString *errorString) override
    {
        if (!usable) {
            *errorString = QStringLiteral("unusable address");
            return false;
        }
        ++sent;
        lastHost = host;
        lastData = data;
        m_current = m_script.empty() ? std::nullopt : m_script.front();
        if (!m_script.empty())
            m_script.pop_front();
        m_sentAt = m_clock.now;
        return true;
    }

    std::optional<int> takeReply() override
    {
        if (m_current && m_clock.now - m_sentAt >= m_current->afterMs) {
            const int bytes = m_current->bytes;
            m_current.reset();
            return bytes;
        }
        return std::nullopt;
    }

    bool usable = true;
    int sent = 0;
    QString lastHost;
    QByteArray lastData;

private:
    FakeClock &m_clock;
    std::deque<std::optional<Answer>> m_script;
    std::optional<Answer> m_current;
    qint64 m_sentAt = 0;
};

using Answer = ScriptedDevice::Answer;

} // namespace

class TestEchoCheck : public QObject
{
    Q_OBJECT

private slots:
    void answeringDeviceEndsAfterSecondReply();
    void deviceAnsweringOnlyFirstFailsAfterTheLimit();
    void lastAttemptDecides();
    void replyWithoutDataCountsAsSilence();
    void unusableAddressEndsAtOnce();
    void stopEndsTheCheckAtOnce_data();
    void stopEndsTheCheckAtOnce();
};

void TestEchoCheck::answeringDeviceEndsAfterSecondReply()
{
    FakeClock clock;
    ScriptedDevice device(clock, {Answer{20, 1024}, Answer{20, 1024}, Answer{20, 1024}});
    const update::EchoCheckResult result = update::Send_Ping(device, clock, QStringLiteral("127.0.0.1"));
    QVERIFY(result.answered);
    QCOMPARE(result.ping_res, update::EchoResult::Reply);
    QCOMPARE(device.sent, 2);
    QVERIFY(clock.now < 1000);
    QCOMPARE(device.lastHost, QStringLiteral("127.0.0.1"));
    QCOMPARE(device.lastData, QByteArray("127.0.0.1"));
}

void TestEchoCheck::deviceAnsweringOnlyFirstFailsAfterTheLimit()
{
    FakeClock clock;
    ScriptedDevice device(clock, {Answer{10, 1024}});
    const update::EchoCheckResult result = update::Send_Ping(device, clock, QStringLiteral("127.0.0.1"));
    QVERIFY(!result.answered);
    QCOMPARE(result.ping_res, update::EchoResult::NoAnswer);
    QVERIFY(clock.now > 5000);
    QVERIFY(clock.now < 5000 + 2 * update::kEchoReplyWaitMs);
    QVERIFY(device.sent > 10);
}

void TestEchoCheck::lastAttemptDecides()
{
    // Silent for a while, then answering once: the attempt that answers is the last one before the limit.
    std::deque<std::optional<ScriptedDevice::Answer>> script(12, std::nullopt);
    script.push_back(Answer{100, 64}); // arrives after the limit has passed, so no attempt follows
    FakeClock clock;
    ScriptedDevice device(clock, script);
    const update::EchoCheckResult result = update::Send_Ping(device, clock, QStringLiteral("127.0.0.1"));
    QVERIFY(result.answered);
    QCOMPARE(device.sent, 13);
}

void TestEchoCheck::replyWithoutDataCountsAsSilence()
{
    FakeClock clock;
    ScriptedDevice device(clock, std::deque<std::optional<Answer>>(40, Answer{5, 0}));
    const update::EchoCheckResult result = update::Send_Ping(device, clock, QStringLiteral("127.0.0.1"));
    QVERIFY(!result.answered);
    QCOMPARE(result.ping_res, update::EchoResult::NoAnswer);
}

void TestEchoCheck::unusableAddressEndsAtOnce()
{
    FakeClock clock;
    ScriptedDevice device(clock, {});
    device.usable = false;
    const update::EchoCheckResult result = update::Send_Ping(device, clock, QStringLiteral("300.1.1.1"));
    QVERIFY(!result.answered);
    QCOMPARE(result.ping_res, update::EchoResult::None);
    QCOMPARE(result.errorString, QStringLiteral("unusable address"));
    QCOMPARE(clock.now, 0);
}

QTEST_GUILESS_MAIN(TestEchoCheck)
#include "test_echo_check.moc"

void TestEchoCheck::stopEndsTheCheckAtOnce_data()
{
    QTest::addColumn<int>("stopAtMs");
    QTest::addColumn<int>("sentBeforeStop");
    QTest::newRow("during the first wait") << 200 << 1;
    QTest::newRow("after three silent attempts") << 1300 << 4;
}

void TestEchoCheck::stopEndsTheCheckAtOnce()
{
    QFETCH(int, stopAtMs);
    QFETCH(int, sentBeforeStop);
    // Silent until a reply long after the stop: the stop, not the device, ends the check.
    std::deque<std::optional<Answer>> script(sentBeforeStop - 1, std::nullopt);
    script.push_back(Answer{300, 1024});
    FakeClock clock;
    ScriptedDevice device(clock, script);
    int asked = 0;
    const update::EchoCheckResult result = update::Send_Ping(device, clock, QStringLiteral("127.0.0.1"), [&] {
        ++asked;
        return clock.now >= stopAtMs;
    });
    QVERIFY(result.stopped);
    QVERIFY(!result.answered);
    QCOMPARE(device.sent, sentBeforeStop);
    QCOMPARE(clock.now, qint64(stopAtMs));
    QVERIFY(asked > 0);
}
