#include "cli/cli_runner.h"
#include "compiler/compiler_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace compiler_test;

class TestCompileCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void compilesTheWorkedExample()
    {
        const QString conf = m_dir.filePath(QStringLiteral("example"));
        copyProject(QStringLiteral("worked_example"), conf);
        const CliRun run = runCli({QStringLiteral("compile"), conf});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        QVERIFY2(run.out.contains(QLatin1String("bin/bank1.bin: 2048 bytes")), qPrintable(run.out));
        QVERIFY(run.out.contains(QLatin1String("bin/bank2.bin: 1181 bytes")));
        QVERIFY(run.out.contains(QLatin1String("checksum: ")));
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank2.bin")), workedExampleBank2());
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank1.bin")).size(), 2048);
    }

    void compilesAnEmptyConfiguration()
    {
        const QString conf = m_dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(conf);
        const CliRun run = runCli({QStringLiteral("compile"), conf});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QLatin1String("checksum: 3470 (0x00000d8e)")));
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank1.bin")), nothingConfiguredBank1());
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank2.bin")), nothingConfiguredBank2());
    }

    void malformedProjectFile()
    {
        const QString conf = m_dir.filePath(QStringLiteral("malformed"));
        QDir().mkpath(conf);
        writeFile(conf + QStringLiteral("/IEC61850_Variables.xml"), "<IEC61850_Variables><row>");
        const CliRun run = runCli({QStringLiteral("compile"), conf});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("Error! The configuration file cannot be read: ")),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(QLatin1String("IEC61850_Variables.xml")));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(conf + QStringLiteral("/bin")));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("compile without folder") << QStringList{QStringLiteral("compile")};
        QTest::newRow("compile of a missing folder")
            << QStringList{QStringLiteral("compile"), QStringLiteral("/nonexistent/cx5183")};
        QTest::newRow("dump without file") << QStringList{QStringLiteral("dump")};
        QTest::newRow("dump unknown option")
            << QStringList{QStringLiteral("dump"), QStringLiteral("f"), QStringLiteral("--hex")};
        QTest::newRow("dump two kinds") << QStringList{QStringLiteral("dump"), QStringLiteral("f"),
                                                       QStringLiteral("--bank1"), QStringLiteral("--bank2")};
        QTest::newRow("dump missing file")
            << QStringList{QStringLiteral("dump"), QStringLiteral("/nonexistent/bank")};
    }

    void badArguments()
    {
        QFETCH(QStringList, args);
        const CliRun run = runCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
    }

    void dumpsCompiledBanks()
    {
        const QString conf = m_dir.filePath(QStringLiteral("dumped"));
        copyProject(QStringLiteral("worked_example"), conf);
        QCOMPARE(runCli({QStringLiteral("compile"), conf}).exitCode, 0);

        const CliRun text = runCli({QStringLiteral("dump"), conf + QStringLiteral("/bin/bank1.bin")});
        QCOMPARE(text.exitCode, 0);
        QVERIFY2(text.out.startsWith(QLatin1String("bank 1, 2048 bytes")), qPrintable(text.out));
        QVERIFY(text.out.contains(QLatin1String("ntp_server_address               0x80000")));

        const CliRun json = runCli(
            {QStringLiteral("dump"), QStringLiteral("--json"), conf + QStringLiteral("/bin/bank2.bin")});
        QCOMPARE(json.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(root.value(QLatin1String("kind")).toString(), QStringLiteral("bank2"));
        QCOMPARE(root.value(QLatin1String("problems")).toArray().size(), 0);
        QVERIFY(json.out.contains(QLatin1String("\"Alarm\"")));
    }

    void dumpReportsProblemsWithStatusOne()
    {
        QByteArray bank1 = nothingConfiguredBank1();
        bank1[0x7FC] = 0;
        const QString path = m_dir.filePath(QStringLiteral("corrupt.bin"));
        writeFile(path, bank1);
        const CliRun run = runCli({QStringLiteral("dump"), path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.contains(QLatin1String("checksum_matches                 no")));
    }
};

QTEST_GUILESS_MAIN(TestCompileCommand)
#include "test_compile_command.moc"
