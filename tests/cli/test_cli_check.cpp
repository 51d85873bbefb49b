#include "bad_input.h"
#include "cli/cli_runner.h"
#include "common/project_paths.h"
#include "compiler/bank_build.h"
#include "support/test_files.h"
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
    void listsBeyondTheDeviceFail_data();
    void listsBeyondTheDeviceFail();
    void unusableFileExitsTwo_data();
    void unusableFileExitsTwo();
    void fullStandardOutputExitsTwo();
    void staleBanksAreWarned_data();
    void staleBanksAreWarned();
};

namespace {

CliRun runCheck(const QStringList &args)
{
    return runCli(QStringList{u"check"_s} + args);
}

constexpr char kValid[] = "<Par_Gen><NTP_Poll_Time>3600</NTP_Poll_Time></Par_Gen><!--SW_VERSION = 1.001-->";

} // namespace

void TestCliCheck::checksParGen_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");

    QTest::newRow("valid file") << true << QByteArray(kValid) << 0 << u"ParGen.xml: OK"_s;
    QTest::newRow("new project: defaults fail on the poll time")
        << false << QByteArray() << 1
        << u"ParGen.xml: warning: the file is missing; the defaults apply\n"
           u"ParGen.xml: Error NTP!! Poll Time must be between 0 and 10000000 seconds"_s;
    QTest::newRow("declaration before the root")
        << true << QByteArray("<?xml version=\"1.0\"?>\n") + kValid << 0 << u"ParGen.xml: OK"_s;
    QTest::newRow("first failing rule only")
        << true
        << QByteArray("<Par_Gen><IEC61850_Server_IP1>256</IEC61850_Server_IP1>"
                      "<Modbus_TCP_Slave_Port>70000</Modbus_TCP_Slave_Port>"
                      "<NTP_Poll_Time>1</NTP_Poll_Time></Par_Gen>")
        << 1 << u"ParGen.xml: Error IEC61850 Server!! IP Address 1 must be between 0 and 255"_s;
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
    // Without lists those files pass; only ParGen.xml decides.
    const QStringList expected =
        line.split(u'\n') + QStringList{u"IEC61850_Variables.xml: OK"_s, u"TLS_Known_Cert.xml: OK"_s};
    QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts), expected);
    QVERIFY(!QFileInfo::exists(project.filePath(u"ParGen.xml"_s)) || fileExists);
}

void TestCliCheck::malformedFileReportsTheParserReason()
{
    QTemporaryDir project;
    const QByteArray content = "<Par_Gen><NTP_Poll_Time>1</Par_Gen>";
    QFile file(project.filePath(u"ParGen.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const CliRun run = runCheck({project.path()});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.first().startsWith(u"ParGen.xml: "_s) && lines.first().contains(u"offset"_s),
             qPrintable(lines.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestCliCheck::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no folder") << QStringList{};
    QTest::newRow("two folders") << QStringList{u"."_s, u"."_s};
    QTest::newRow("missing folder") << QStringList{u"/nonexistent/project"_s};
    QTest::newRow("empty path") << QStringList{QString()};
}

void TestCliCheck::badArguments()
{
    QFETCH(QStringList, args);
    const CliRun run = runCheck(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

void TestCliCheck::listsBeyondTheDeviceFail_data()
{
    QTest::addColumn<bool>("variables");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("50 variables") << true << 50 << 0;
    QTest::newRow("51 variables") << true << 51 << 1;
    QTest::newRow("70 variables, row 61 out of range") << true << 70 << 1;
    QTest::newRow("10 certificates") << false << 10 << 0;
    QTest::newRow("11 certificates") << false << 11 << 1;
}

void TestCliCheck::listsBeyondTheDeviceFail()
{
    QFETCH(bool, variables);
    QFETCH(int, rows);
    QFETCH(int, exitCode);
    QTemporaryDir project;
    QVERIFY(test_support::writeAll(project.filePath(u"ParGen.xml"_s), kValid));
    const QString name = variables ? u"IEC61850_Variables.xml"_s : u"TLS_Known_Cert.xml"_s;
    QVERIFY(test_support::writeAll(project.filePath(name), bad_input::listOfRows(variables, rows)));
    const auto before = bad_input::snapshot(project.path());
    const CliRun run = runCheck({project.path()});
    QCOMPARE(run.exitCode, exitCode);
    const QString verdict = exitCode == 0
                                ? u"OK"_s
                                : u"Error! The device holds at most 50 IEC61850 variables and 10 TLS "
                                  u"known certificates; remove rows from this file. Rows in the file: "_s +
                                      QString::number(rows);
    QVERIFY2(run.out.split(u'\n').contains(name + u": "_s + verdict), qPrintable(run.out));
    QCOMPARE(bad_input::snapshot(project.path()), before);
}

void TestCliCheck::unusableFileExitsTwo_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("input");
    for (const char *file : {"ParGen.xml", "IEC61850_Variables.xml", "TLS_Known_Cert.xml"}) {
        QTest::addRow("%s named pipe", file) << QString::fromLatin1(file) << bad_input::kNamedPipe;
        QTest::addRow("%s link to /dev/zero", file) << QString::fromLatin1(file) << bad_input::kLinkToDevZero;
        QTest::addRow("%s one byte over the cap", file) << QString::fromLatin1(file) << u"huge"_s;
    }
}

void TestCliCheck::unusableFileExitsTwo()
{
    QFETCH(QString, file);
    QFETCH(QString, input);
    QTemporaryDir project;
    if (file != u"ParGen.xml")
        QVERIFY(test_support::writeAll(project.filePath(u"ParGen.xml"_s), kValid));
    const QString path = project.filePath(file);
    QVERIFY(input == u"huge" ? bad_input::writeHugeXml(path, "Root") : bad_input::placeSpecial(input, path));
    const auto before = bad_input::snapshot(project.path());
    // A pipe is never opened: the check ends at once instead of waiting for a writer.
    const CliRun run = runCheck({project.path()});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.contains(file + u": cannot be read: "_s), qPrintable(run.out));
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(path)), qPrintable(run.err));
    const QString said = input == bad_input::kNamedPipe ? u"named pipe"_s
                         : input == u"huge"             ? u"16777217 bytes, more than the 16777216"_s
                                                        : u"device"_s;
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QCOMPARE(bad_input::snapshot(project.path()), before);
}

void TestCliCheck::fullStandardOutputExitsTwo()
{
    QTemporaryDir project;
    QVERIFY(test_support::writeAll(project.filePath(u"ParGen.xml"_s), kValid));
    const CliRun run = runCli({u"check"_s, project.path()}, u"/dev/full"_s);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"standard output"_s) && run.err.contains(u"No space left on device"_s),
             qPrintable(run.err));
}

void TestCliCheck::staleBanksAreWarned_data()
{
    QTest::addColumn<QByteArray>("parGenAfter"); // ParGen.xml after the compile; empty: unchanged
    QTest::addColumn<QString>("banks");          // what happens to the bank files after the compile
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("exitCode");

    const QString stale = u": warning: does not match the project files; compile again"_s;
    const auto withElement = [](const char *element) {
        return QByteArray("<Par_Gen><NTP_Poll_Time>3600</NTP_Poll_Time>") + element +
               "</Par_Gen><!--SW_VERSION = 1.001-->";
    };
    QTest::newRow("banks match") << QByteArray() << u"kept"_s << QStringList{} << 0;
    QTest::newRow("no bank files") << QByteArray() << u"none"_s << QStringList{} << 0;
    QTest::newRow("Modbus port changed: bank 1")
        << withElement("<Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port>") << u"kept"_s
        << QStringList{u"bin/bank1.bin"_s + stale} << 0;
    QTest::newRow("IEC 61850 port changed: bank 2")
        << withElement("<IEC61850_Server_Port>103</IEC61850_Server_Port>") << u"kept"_s
        << QStringList{u"bin/bank2.bin"_s + stale} << 0;
    QTest::newRow("NTP server changed: both")
        << withElement("<NTP_Server_URL>pool.ntp.org</NTP_Server_URL>") << u"kept"_s
        << QStringList{u"bin/bank1.bin"_s + stale, u"bin/bank2.bin"_s + stale} << 0;
    QTest::newRow("failing file keeps its exit status")
        << QByteArray("<Par_Gen><NTP_Poll_Time>99999999</NTP_Poll_Time></Par_Gen>") << u"kept"_s
        << QStringList{u"bin/bank1.bin"_s + stale} << 1;
    QTest::newRow("bank 2 truncated")
        << QByteArray() << u"truncate bank2"_s << QStringList{u"bin/bank2.bin"_s + stale} << 0;
    QTest::newRow("only bank 2, matching") << QByteArray() << u"remove bank1"_s << QStringList{} << 0;
}

void TestCliCheck::staleBanksAreWarned()
{
    QFETCH(QByteArray, parGenAfter);
    QFETCH(QString, banks);
    QFETCH(QStringList, warnings);
    QFETCH(int, exitCode);
    QTemporaryDir project;
    QVERIFY(test_support::writeAll(project.filePath(u"ParGen.xml"_s), kValid));
    ProjectPaths paths;
    paths.Conf_Dir = project.path();
    paths.Set_Files();
    QVERIFY(compiler::Build_Bank_Files(paths, u'.').ok());
    if (!parGenAfter.isEmpty())
        QVERIFY(test_support::writeAll(paths.File_ParGen, parGenAfter));
    if (banks == u"none")
        QVERIFY(QDir(project.filePath(u"bin"_s)).removeRecursively());
    if (banks == u"remove bank1")
        QVERIFY(QFile::remove(project.filePath(u"bin/bank1.bin"_s)));
    if (banks == u"truncate bank2")
        QVERIFY(QFile(project.filePath(u"bin/bank2.bin"_s)).resize(1100));
    const auto before = bad_input::snapshot(project.path());

    const CliRun run = runCheck({project.path()});
    QCOMPARE(run.exitCode, exitCode);
    QStringList bankLines = run.out.split(u'\n', Qt::SkipEmptyParts);
    bankLines.removeIf([](const QString &line) { return !line.startsWith(u"bin/"_s); });
    QCOMPARE(bankLines, warnings);
    // The check compiles in memory: the bank files stay as they were.
    QCOMPARE(bad_input::snapshot(project.path()), before);
}

QTEST_GUILESS_MAIN(TestCliCheck)
#include "test_cli_check.moc"
