#include "app/fake_version_server.h"
#include "app/maker_site.h"
#include "app/version_check.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <optional>

namespace {

// Runs one check and waits for its answer.
std::optional<bool> runCheck(const QString &base,
                             int timeoutMs = version_check::VersionChecker::kDefaultTimeoutMs)
{
    version_check::VersionChecker checker(maker_site::versionQuery(base), QStringLiteral("1.001"));
    checker.setTimeoutMs(timeoutMs);
    std::optional<bool> result;
    checker.Check_Version([&result](bool newer) { result = newer; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 20000))
        return std::nullopt;
    return result;
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void convVersion_data();
    void convVersion();
    void isNewer_data();
    void isNewer();
    void serverAnswers_data();
    void serverAnswers();
    void requestCarriesQueryAndHeaders();
    void refusedConnectionMeansNoUpdate();
    void silentServerTimesOut();
    void answerArrivesAfterTheCall();
    void missingModuleMeansNoUpdate();
};

void TestVersionCheck::convVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("own version") << "1.001" << 1001;
    QTest::newRow("server answer") << "VER. 1.002" << 1002;
    QTest::newRow("blanks after the first one") << "VER.   1.010  " << 1010;
    QTest::newRow("more after the version") << "VER. 2.345 beta" << 2345;
    QTest::newRow("zero version") << "VER. 0.000" << 0;
    QTest::newRow("four characters") << "VER. 1.01" << -1;
    QTest::newRow("glued to VER.") << "VER.1.010" << -1;
    QTest::newRow("letters instead of digits") << "VER. a.bcd" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("only a blank") << " " << -1;
}

void TestVersionCheck::convVersion()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(version_check::Conv_Version(text), expected);
}

void TestVersionCheck::isNewer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("expected");
    QTest::newRow("newer") << "VER. 1.010"
                           << "1.001" << true;
    QTest::newRow("newer with line end") << "VER. 1.002\r\n"
                                         << "1.001" << true;
    QTest::newRow("same") << "VER. 1.001"
                          << "1.001" << false;
    QTest::newRow("older") << "VER. 1.000"
                           << "1.001" << false;
    QTest::newRow("unknown, upper case") << "VER. 0.000"
                                         << "1.001" << false;
    QTest::newRow("unknown, lower case") << "ver. 0.000"
                                         << "0.000" << false;
    QTest::newRow("unknown, mixed case") << "  Ver. 0.000 "
                                         << "0.000" << false;
    QTest::newRow("glued") << "VER.1.010"
                           << "1.001" << false;
    QTest::newRow("too short") << "VER. 1.1"
                               << "1.001" << false;
    QTest::newRow("empty") << ""
                           << "1.001" << false;
    QTest::newRow("html page") << "<html><body>Error</body></html>"
                               << "1.001" << false;
    QTest::newRow("own version unreadable") << "VER. 9.999"
                                            << "1.1" << false;
}

void TestVersionCheck::isNewer()
{
    QFETCH(QString, answer);
    QFETCH(QString, own);
    QFETCH(bool, expected);
    QCOMPARE(version_check::isNewer(answer, own), expected);
}

void TestVersionCheck::serverAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("expected");
    QTest::newRow("newer") << 200 << QByteArray("VER. 1.010") << true;
    QTest::newRow("no version known") << 200 << QByteArray("ver. 0.000") << false;
    QTest::newRow("same version") << 200 << QByteArray("VER. 1.001") << false;
    QTest::newRow("glued") << 200 << QByteArray("VER.1.010") << false;
    QTest::newRow("not found") << 404 << QByteArray("VER. 1.010") << false;
    QTest::newRow("server error") << 500 << QByteArray("VER. 1.010") << false;
    QTest::newRow("redirect") << 302 << QByteArray("VER. 1.010") << false;
    QTest::newRow("no content") << 204 << QByteArray() << false;
    QTest::newRow("answer too long") << 200
                                     << QByteArray("VER. 1.010 ") +
                                            QByteArray(version_check::VersionChecker::kMaxAnswerBytes, 'x')
                                     << false;
}

void TestVersionCheck::serverAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, expected);
    FakeVersionServer server(FakeVersionServer::Mode::Answer, status, body);
    QVERIFY(server.listen());
    const std::optional<bool> result = runCheck(server.base());
    QVERIFY(result.has_value());
    QCOMPARE(*result, expected);
}

void TestVersionCheck::requestCarriesQueryAndHeaders()
{
    FakeVersionServer server(FakeVersionServer::Mode::Answer, 200, "VER. 1.001");
    QVERIFY(server.listen());
    QVERIFY(runCheck(server.base()).has_value());
    const QList<QByteArray> lines = server.request().split('\n');
    QVERIFY(lines.first().startsWith("GET /home/download/GetversionSW.asp?nomesw=CX5183 HTTP/1."));
    QVERIFY(lines.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r"));
    QVERIFY(lines.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r"));
    QVERIFY(!server.request().toLower().contains("\ncookie:"));
}

void TestVersionCheck::refusedConnectionMeansNoUpdate()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const std::optional<bool> result = runCheck(QStringLiteral("http://127.0.0.1:%1").arg(port));
    QVERIFY(result.has_value());
    QCOMPARE(*result, false);
}

void TestVersionCheck::silentServerTimesOut()
{
    FakeVersionServer server(FakeVersionServer::Mode::NeverAnswer, 200, "VER. 1.010");
    QVERIFY(server.listen());
    const std::optional<bool> result = runCheck(server.base(), 300);
    QVERIFY2(result.has_value(), "the check must give up on a server that never answers");
    QCOMPARE(*result, false);
    QVERIFY(server.request().startsWith("GET "));
}

void TestVersionCheck::answerArrivesAfterTheCall()
{
    FakeVersionServer server(FakeVersionServer::Mode::Answer, 200, "VER. 1.010");
    QVERIFY(server.listen());
    version_check::VersionChecker checker(maker_site::versionQuery(server.base()), QStringLiteral("1.001"));
    const version_check::Check check = checker.asCheck();
    std::optional<bool> result;
    check([&result](bool newer) { result = newer; });
    QVERIFY(!result.has_value());
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
    QCOMPARE(*result, true);
}

// Without the network module beside the program nothing is asked, and the answer is the one of every
// failed check, later.
void TestVersionCheck::missingModuleMeansNoUpdate()
{
    FakeVersionServer server(FakeVersionServer::Mode::Answer, 200, "VER. 1.010");
    QVERIFY(server.listen());
    version_check::VersionChecker checker(maker_site::versionQuery(server.base()), QStringLiteral("1.001"));
    checker.setModuleFile(QDir(QDir::tempPath()).filePath(QStringLiteral("no-such-module.so")));
    std::optional<bool> result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no-such-module")));
    checker.Check_Version([&result](bool newer) { result = newer; });
    QVERIFY(!result.has_value());
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
    QCOMPARE(*result, false);
    QVERIFY(server.request().isEmpty());
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "test_version_check.moc"
