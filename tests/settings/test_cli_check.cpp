/*
 * Runs the command-line "check" command on a temporary project folder and checks its exit code and
 * output lines. A valid ParGen.xml gives 0 and OK. A failing rule or a parser error gives 1 and
 * the reason. Bad arguments give 2 with output only on the error stream. runCheck puts "check" in
 * front of the arguments passed to runCli.
 */
#include "cli/cli_runner.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliCheck : public QObject
{
    Q_OBJECT

private slots:
    void checksParGen_data();
    void checksParGen();
    void malformedFileReportsTheParserReason();
    void badArguments_data();
    void badArguments();
};

namespace {

CliRun runCheck(const QStringList &args)
{
    return runCli(QStringList{u"check"_s} + args);
}

// A poll time of 3600 is within its range, and the file ends with the version comment that saved
// files carry.
constexpr char kValid[] = "<Par_Gen><NTP_Poll_Time>3600</NTP_Poll_Time></Par_Gen><!--SW_VERSION = 1.001-->";

} // namespace

void TestCliCheck::checksParGen_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");

    QTest::newRow("valid file") << true << QByteArray(kValid) << 0 << u"ParGen.xml: OK"_s;
    // With no file the defaults are checked, and the poll-time rule rejects them.
    QTest::newRow("new project: defaults fail on the poll time")
        << false << QByteArray() << 1
        << u"ParGen.xml: Error NTP!! Poll Time must be between 0 and 10000000 seconds"_s;
    // Three values break their rules, but only the first failing rule, the address octet of 256,
    // is reported.
    QTest::newRow("first failing rule only")
        << true
        << QByteArray("<Par_Gen><IEC61850_Server_IP1>256</IEC61850_Server_IP1>"
                      "<Modbus_TCP_Slave_Port>70000</Modbus_TCP_Slave_Port>"
                      "<NTP_Poll_Time>1</NTP_Poll_Time></Par_Gen>")
        << 1 << u"ParGen.xml: Error IEC61850 Server!! IP Address 1 must be between 0 and 255"_s;
    // The older Ethernet_SM2 key is read as the server's mask 2, and its value "x" fails that
    // mask's range.
    QTest::newRow("older keys are read")
        << true
        << QByteArray("<Par_Gen><Ethernet_SM2>x</Ethernet_SM2><NTP_Poll_Time>1</NTP_Poll_Time></Par_Gen>")
        << 1 << u"ParGen.xml: Error IEC61850 Server!! SubNet Mask 2 must be between 0 and 255"_s;
}

void TestCliCheck::checksParGen()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(QString, line);
    QTemporaryDir project;
    if (fileExists) {
        QFile file(project.filePath(u"ParGen.xml"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const CliRun run = runCheck({project.path()});
    QCOMPARE(run.exitCode, exitCode);
    // Without a variables list that file passes; only ParGen.xml decides.
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), (QStringList{line, u"IEC61850_Variables.xml: OK"_s}));
    // Checking a project without ParGen.xml must not create the file.
    QVERIFY(!QFileInfo::exists(project.filePath(u"ParGen.xml"_s)) || fileExists);
}

void TestCliCheck::malformedFileReportsTheParserReason()
{
    QTemporaryDir project;
    // The poll time element is never closed, so the file does not parse.
    const QByteArray content = "<Par_Gen><NTP_Poll_Time>1</Par_Gen>";
    QFile file(project.filePath(u"ParGen.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const CliRun run = runCheck({project.path()});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // There are two lines, one for ParGen.xml and one for the variables list. The first names the
    // file and carries the parser's offset.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.first().startsWith(u"ParGen.xml: "_s) && lines.first().contains(u"offset"_s),
             qPrintable(lines.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A failed check leaves the file byte for byte as it was written.
    QCOMPARE(file.readAll(), content);
}

void TestCliCheck::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no folder") << QStringList{};
    QTest::newRow("two folders") << QStringList{u"."_s, u"."_s};
    // Each row must exit with 2, print nothing on the output stream and explain the problem on the
    // error stream.
    QTest::newRow("missing folder") << QStringList{u"/nonexistent/project"_s};
}

void TestCliCheck::badArguments()
{
    QFETCH(QStringList, args);
    const CliRun run = runCheck(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliCheck)
#include "test_cli_check.moc"
