/*
 * Runs the command-line tool as a separate process through runCli and checks the exit status,
 * standard output and standard error of the compile and dump commands. Exit status 0 means
 * success. Status 1 means a failure found in the input: a malformed project, a file that is no
 * bank, a bank with problems, a refused link or too many rows. Status 2 means bad arguments or an
 * unwritable standard output. Projects are copied from fixtures into the test object's temporary
 * folder, and several tests compile first and then dump the written banks.
 */
#include "bad_input.h"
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
    // Holds the copied projects and written files for all tests; each test uses its own subfolder
    // name.
    QTemporaryDir m_dir;

private slots:
    void compilesTheWorkedExample()
    {
        const QString conf = m_dir.filePath(QStringLiteral("example"));
        copyProject(QStringLiteral("worked_example"), conf);
        const CliRun run = runCli({QStringLiteral("compile"), conf});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        // The output names each bank file with its size. Bank 2 must match the stored worked
        // example byte for byte, while bank 1 is only checked for its size.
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
        // The checksum 3470 is printed in decimal and again as eight hex digits, 0x00000d8e.
        QVERIFY(run.out.contains(QLatin1String("checksum: 3470 (0x00000d8e)")));
        // A folder without any project file is most likely the wrong one: said, not refused.
        QVERIFY2(run.err.startsWith(QLatin1String("warning: ")) &&
                     run.err.contains(QLatin1String("the defaults are compiled")),
                 qPrintable(run.err));
        // The defaults give exactly the nothing-configured banks, the same ones Build_Bank_Files
        // produces for an empty folder.
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank1.bin")), nothingConfiguredBank1());
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank2.bin")), nothingConfiguredBank2());
    }

    void malformedProjectFile()
    {
        const QString conf = m_dir.filePath(QStringLiteral("malformed"));
        QDir().mkpath(conf);
        writeFile(conf + QStringLiteral("/IEC61850_Variables.xml"), "<IEC61850_Variables><row>");
        const CliRun run = runCli({QStringLiteral("compile"), conf});
        // A parse failure exits with 1, names the file on standard error, prints nothing on
        // standard output and leaves no bin folder behind.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("Error! The configuration file cannot be read: ")),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(QLatin1String("IEC61850_Variables.xml")));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(conf + QStringLiteral("/bin")));
    }

    void badArguments_data()
    {
        // Each row's last argument is either a real value or a placeholder that badArguments swaps
        // for a path it makes in its own temporary folder.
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
        QTest::newRow("compile of an empty path") << QStringList{QStringLiteral("compile"), QString()};
        QTest::newRow("check of an empty path") << QStringList{QStringLiteral("check"), QString()};
        QTest::newRow("dump of an empty path") << QStringList{QStringLiteral("dump"), QString()};
        QTest::newRow("dump /dev/zero") << QStringList{QStringLiteral("dump"), QStringLiteral("/dev/zero")};
        QTest::newRow("dump a named pipe") << QStringList{QStringLiteral("dump"), bad_input::kNamedPipe};
        QTest::newRow("dump a folder") << QStringList{QStringLiteral("dump"), QStringLiteral("/")};
        // The placeholder is replaced by a file of 524289 bytes, one more than the 524288-byte
        // limit that the message names.
        QTest::newRow("dump one byte over the cap")
            << QStringList{QStringLiteral("dump"), QStringLiteral("(huge)")};
        QTest::newRow("compile with ParGen.xml a named pipe")
            << QStringList{QStringLiteral("compile"), QStringLiteral("(pipe project)")};
    }

    void badArguments()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        // Placeholders become real paths here: a named pipe, a file one byte over the size limit,
        // or a project folder whose ParGen.xml is a named pipe.
        if (args.last() == bad_input::kNamedPipe) {
            args.last() = dir.filePath(QStringLiteral("pipe.bin"));
            QVERIFY(bad_input::makeFifo(args.last()));
        } else if (args.last() == QLatin1String("(huge)")) {
            args.last() = dir.filePath(QStringLiteral("huge.bin"));
            QVERIFY(bad_input::writeSized(args.last(), 524289));
        } else if (args.last() == QLatin1String("(pipe project)")) {
            args.last() = dir.path();
            QVERIFY(bad_input::makeFifo(dir.filePath(QStringLiteral("ParGen.xml"))));
        }
        // The folder's state is taken before the run and compared after it, so a refused command
        // must not create, change or remove anything there, such as a bin folder.
        const auto before = bad_input::snapshot(dir.path());
        // A pipe or device is refused at once, never read.
        const CliRun run = runCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(run.out.isEmpty());
        // Only the oversized-file row checks the wording, which must give both the file size and
        // the limit.
        if (args.last() == dir.filePath(QStringLiteral("huge.bin")))
            QVERIFY2(run.err.contains(QLatin1String("524289 bytes, more than the 524288")),
                     qPrintable(run.err));
        QCOMPARE(bad_input::snapshot(dir.path()), before);
    }

    void dumpOfNoBankExitsOne_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        // A file that cannot be a bank is no argument error: it exits with 1 and a reason, and the
        // listing, marked here by checksum_matches, is not printed.
        QTest::newRow("empty") << QByteArray() << QString() << "the file is empty, not a bank file";
        QTest::newRow("empty as bank 1") << QByteArray() << "--bank1"
                                         << "the file is empty, not a bank file";
        QTest::newRow("short as bank 1") << QByteArray(100, 'x') << "--bank1"
                                         << "the file is 100 bytes, not a bank 1 file of 2048 bytes";
        // 1077 bytes is one short of the 1078 bytes a bank 2 needs at least; with no kind given,
        // the message names that bank 2 minimum.
        QTest::newRow("too short for bank 2")
            << QByteArray(1077, 'x') << QString() << "too short for a bank 2 file (at least 1078 bytes)";
    }

    void dumpOfNoBankExitsOne()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QString path = m_dir.filePath(QStringLiteral("nobank.bin"));
        writeFile(path, content);
        QStringList args{QStringLiteral("dump"), path};
        if (!kind.isEmpty())
            args << kind;
        const CliRun run = runCli(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(!run.out.contains(QLatin1String("checksum_matches")));
    }

    void fullStandardOutputExitsTwo()
    {
        const QString conf = m_dir.filePath(QStringLiteral("full"));
        copyProject(QStringLiteral("worked_example"), conf);
        QCOMPARE(runCli({QStringLiteral("compile"), conf}).exitCode, 0);
        for (const QStringList &args :
             {QStringList{QStringLiteral("dump"), conf + QStringLiteral("/bin/bank1.bin")},
              QStringList{QStringLiteral("dump"), QStringLiteral("--json"),
                          conf + QStringLiteral("/bin/bank2.bin")},
              QStringList{QStringLiteral("compile"), conf}}) {
            // runCli's second argument sends standard output to /dev/full, where writes fail for
            // lack of space. Each command must notice the failed write and exit with 2.
            const CliRun run = runCli(args, QStringLiteral("/dev/full"));
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(
                run.err.contains(QLatin1String("Cannot write the standard output: No space left on device")),
                qPrintable(run.err));
        }
    }

    void compileRefusesLinkedBankAndTooManyRows()
    {
        const QString conf = m_dir.filePath(QStringLiteral("linked"));
        copyProject(QStringLiteral("worked_example"), conf);
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral(".profile"));
        writeFile(victim, "profile");
        QDir().mkpath(conf + QStringLiteral("/bin"));
        // bin/bank1.bin is a symbolic link to a file outside the project. The compile must refuse
        // it, leave the link target's content unchanged and write no bank 2 either.
        QVERIFY(bad_input::makeLink(victim, conf + QStringLiteral("/bin/bank1.bin")));
        CliRun run = runCli({QStringLiteral("compile"), conf});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("symbolic link")), qPrintable(run.err));
        QCOMPARE(readAll(victim), QByteArray("profile"));
        QVERIFY(!QFileInfo::exists(conf + QStringLiteral("/bin/bank2.bin")));

        // With the link gone, 11 known certificate rows are too many. The error gives the row
        // count, and no bank 1 is written.
        QFile::remove(conf + QStringLiteral("/bin/bank1.bin"));
        writeFile(conf + QStringLiteral("/TLS_Known_Cert.xml"), bad_input::listOfRows(false, 11));
        run = runCli({QStringLiteral("compile"), conf});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("Rows in the file: 11")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(conf + QStringLiteral("/bin/bank1.bin")));
    }

    void dumpsCompiledBanks()
    {
        const QString conf = m_dir.filePath(QStringLiteral("dumped"));
        copyProject(QStringLiteral("worked_example"), conf);
        QCOMPARE(runCli({QStringLiteral("compile"), conf}).exitCode, 0);

        const CliRun text = runCli({QStringLiteral("dump"), conf + QStringLiteral("/bin/bank1.bin")});
        QCOMPARE(text.exitCode, 0);
        // The text dump starts with the bank kind and size, and aligns each value in a column
        // after its field name.
        QVERIFY2(text.out.startsWith(QLatin1String("bank 1, 2048 bytes")), qPrintable(text.out));
        QVERIFY(text.out.contains(QLatin1String("ntp_server_address               0x80000")));

        const CliRun json = runCli(
            {QStringLiteral("dump"), QStringLiteral("--json"), conf + QStringLiteral("/bin/bank2.bin")});
        QCOMPARE(json.exitCode, 0);
        // The JSON dump must parse as an object with an empty problems list and must carry the
        // variable names as strings.
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(root.value(QLatin1String("kind")).toString(), QStringLiteral("bank2"));
        QCOMPARE(root.value(QLatin1String("problems")).toArray().size(), 0);
        QVERIFY(json.out.contains(QLatin1String("\"Alarm\"")));
    }

    void dumpHidesSecretsUnlessAsked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("set"); // the key, its password and the server password hold a value
        QTest::addColumn<bool>("shown");
        const QStringList json{QStringLiteral("--json")};
        const QStringList asked{QStringLiteral("--show-secrets")};
        QTest::newRow("text") << QStringList() << true << false;
        QTest::newRow("JSON") << json << true << false;
        QTest::newRow("text, asked") << asked << true << true;
        QTest::newRow("JSON, asked") << json + asked << true << true;
        QTest::newRow("text, none set") << QStringList() << false << false;
        QTest::newRow("JSON, none set") << json << false << false;
    }

    // A set secret shows as not shown, an empty one as none set: a client's engineer learns whether a
    // password is needed, never the password.
    void dumpHidesSecretsUnlessAsked()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, set);
        QFETCH(bool, shown);
        // Every row reuses this folder, but each row rewrites ParGen.xml and compiles again before
        // dumping.
        const QString conf = m_dir.filePath(QStringLiteral("secrets"));
        QDir().mkpath(conf);
        const QByteArray secrets = set ? "<TLS_Server_Key>KEY-TEXT-1</TLS_Server_Key>"
                                         "<TLS_Server_Key_Password>key-pass-2</TLS_Server_Key_Password>"
                                         "<IEC61850_Server_Password>server-pass-4</IEC61850_Server_Password>"
                                       : "";
        writeFile(conf + QStringLiteral("/ParGen.xml"),
                  parGen("<TLS_Server_Enable>1</TLS_Server_Enable>" + secrets +
                         "<TLS_Server_Root_Certificate>ROOT-3</TLS_Server_Root_Certificate>"));
        QCOMPARE(runCli({QStringLiteral("compile"), conf}).exitCode, 0);

        const CliRun run =
            runCli(QStringList{QStringLiteral("dump"), conf + QStringLiteral("/bin/bank2.bin")} + options);
        QCOMPARE(run.exitCode, 0);
        // A secret's text may appear only when it is set and --show-secrets is given, in text and
        // JSON output alike.
        for (const char *secret : {"KEY-TEXT-1", "key-pass-2", "server-pass-4"})
            QVERIFY2(run.out.contains(QLatin1String(secret)) == (set && shown), secret);
        // What is no secret still shows, and what is hidden says so.
        QVERIFY(run.out.contains(QLatin1String("ROOT-3")));
        const bool isJson = options.contains(QLatin1String("--json"));
        const QLatin1String hidden =
            isJson ? QLatin1String("\"not_shown\": true") : QLatin1String("(not shown)");
        const QLatin1String none = isJson ? QLatin1String("\"none_set\": true") : QLatin1String("(none set)");
        // Each of the three secrets gets one marker: not shown when it is set and hidden, none set
        // when it is empty.
        QCOMPARE(run.out.count(hidden), set && !shown ? 3 : 0);
        QCOMPARE(run.out.count(none), !set && !shown ? 3 : 0);
    }

    // Two compiles of one configuration without bin/ at once: both make the folder, both write the
    // banks, and the banks are those of a single compile.
    void simultaneousCompilesBothSucceed()
    {
        const QString conf = m_dir.filePath(QStringLiteral("twice"));
        copyProject(QStringLiteral("worked_example"), conf);
        // A first compile gives the bank 1 that the concurrent rounds must reproduce byte for
        // byte.
        QCOMPARE(runCli({QStringLiteral("compile"), conf}).exitCode, 0);
        const QByteArray bank1 = readAll(conf + QStringLiteral("/bin/bank1.bin"));
        QCOMPARE(bank1.size(), 2048);
        // Eight rounds, with bin removed each time, give the two processes repeated chances to
        // race on making the folder and writing the same files.
        for (int round = 0; round < 8; ++round) {
            QDir(conf + QStringLiteral("/bin")).removeRecursively();
            QProcess first;
            QProcess second;
            for (QProcess *process : {&first, &second})
                process->start(QStringLiteral(CX_CLI_EXECUTABLE), {QStringLiteral("compile"), conf});
            for (QProcess *process : {&first, &second}) {
                QVERIFY(process->waitForFinished(60000));
                QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                         process->readAllStandardError().constData());
            }
            QCOMPARE(readAll(conf + QStringLiteral("/bin/bank2.bin")), workedExampleBank2());
            QCOMPARE(readAll(conf + QStringLiteral("/bin/bank1.bin")), bank1);
            // Exactly two files, hidden ones included, must remain in bin, so neither process
            // leaves any extra file behind.
            QCOMPARE(QDir(conf + QStringLiteral("/bin")).entryList(QDir::Files | QDir::Hidden).size(), 2);
        }
    }

    void dumpReportsProblemsWithStatusOne()
    {
        QByteArray bank1 = nothingConfiguredBank1();
        // Zeroing one byte of the stored checksum at 0x7FC is enough to break the match. The dump
        // still prints the full listing but exits with 1.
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
