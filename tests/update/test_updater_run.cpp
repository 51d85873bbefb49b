/*
 * Tests the helpers the update dialog uses for an updater run. updaterLogPath and logVerdict take
 * a verdict from the end of the updater's log, and updaterReport and updaterSummary turn an
 * UpdaterRun into the words shown to the user. logVerdict ignores a log last written before the
 * run started, skips trailing blank lines, escapes control characters, and cuts a long line to 199
 * characters plus an ellipsis. In every row the summary is exactly the report's first line.
 */
#include "lang/text_table.h"
#include "support/test_files.h"
#include "update/updater_run.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using program_starter::Outcome;

// The updater's log as the update dialog reads it, and the words for a run.
class TestUpdaterRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verdictIsTheLastLineOfALogOfThisRun_data();
    void verdictIsTheLastLineOfALogOfThisRun();
    void unreadableLogGivesTheReason();
    void reportNamesTheOutcome_data();
    void reportNamesTheOutcome();

private:
    lang::TextTable m_texts;
};

void TestUpdaterRun::initTestCase()
{
    m_texts.Init_Default_Texts();
}

void TestUpdaterRun::verdictIsTheLastLineOfALogOfThisRun_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no log at all
    QTest::addColumn<int>("ageSeconds");  // how long before the start it was last written (negative: after)
    QTest::addColumn<QString>("verdict"); // empty: no verdict
    // A missing log gives no verdict, not an error.
    QTest::newRow("no log") << QByteArray() << -5 << "";
    QTest::newRow("written after the start") << QByteArray("Loading\nOK\n") << -5 << "OK";
    // Written 5 seconds before the start, so it belongs to an earlier run and is ignored.
    QTest::newRow("written before the start") << QByteArray("OK\n") << 5 << "";
    // Trailing blanks, tabs and CR LF line ends are removed; the last line with text is taken.
    QTest::newRow("blank lines after the verdict")
        << QByteArray("Loading\n  Done  \r\n\n \t\r\n") << -5 << "Done";
    QTest::newRow("only blank lines") << QByteArray("\n\r\n  \n") << -5 << "";
    QTest::newRow("no final line break") << QByteArray("first\nlast") << -5 << "last";
    // ESC and BEL are shown as \x escapes, so the log cannot change the text around the verdict.
    QTest::newRow("controls escaped")
        << QByteArray("\x1b]0;title\x07 end\n") << -5 << "\\x1b]0;title\\x07 end";
    // 500 characters become 199 plus an ellipsis, 200 in all.
    QTest::newRow("cut to its length") << QByteArray(500, 'v') << -5 << QString(199, u'v') + QChar(0x2026);
    QTest::newRow("UTF-8") << QByteArray("Übertragung beendet\n") << -5 << "Übertragung beendet";
    // The log is three times kLogTailBytes, with a line break at every 81st byte. The verdict must
    // still be found at its end, although only the tail is read.
    QByteArray large(3 * update::kLogTailBytes, 'a');
    for (qsizetype i = 80; i < large.size(); i += 81)
        large[i] = '\n';
    QTest::newRow("a large log's end") << large + "\nverdict at the end\n" << -5 << "verdict at the end";
}

void TestUpdaterRun::verdictIsTheLastLineOfALogOfThisRun()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(QString, verdict);
    QTemporaryDir dir;
    const QString log = update::updaterLogPath(dir.path());
    QCOMPARE(QFileInfo(log).fileName(), QStringLiteral("Ethernet_Update.log"));
    const QDateTime start = QDateTime::currentDateTimeUtc();
    if (!content.isEmpty()) {
        QVERIFY(test_support::writeAll(log, content));
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The modification time is set ageSeconds before the start; a negative age puts it after
        // the start.
        QVERIFY(file.setFileTime(start.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    }
    const common::Expected<std::optional<QString>> read = update::logVerdict(log, start);
    QVERIFY2(read.ok(), qPrintable(read.error()));
    // No verdict compares as an empty string, and the next check tells it apart from an empty
    // verdict.
    QCOMPARE(read->value_or(QString()), verdict);
    QCOMPARE(read->has_value(), !verdict.isEmpty());
}

void TestUpdaterRun::unreadableLogGivesTheReason()
{
    QTemporaryDir dir;
    const QString log = update::updaterLogPath(dir.path());
    // A folder stands at the log's path, so the read fails with a reason, not with an empty
    // verdict.
    QVERIFY(QDir().mkpath(log));
    const common::Expected<std::optional<QString>> read =
        update::logVerdict(log, QDateTime::currentDateTimeUtc().addSecs(-5));
    QVERIFY(!read.ok());
    QCOMPARE(read.error(), QStringLiteral("It is not a regular file"));
}

void TestUpdaterRun::reportNamesTheOutcome_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("report");
    QTest::newRow("ended normally") << int(Outcome::Ended) << 0 << false << "OK"
                                    << "The updater ended normally (exit status 0).\nIts log says: OK";
    // No verdict means the report has no line quoting the log.
    QTest::newRow("exit status") << int(Outcome::Ended) << 4 << false << ""
                                 << "The updater ended with exit status 4.";
    QTest::newRow("crashed") << int(Outcome::Ended) << 0 << true << ""
                             << "The updater ended abnormally, without an exit status.";
    QTest::newRow("still running") << int(Outcome::StillRunning) << 0 << false << ""
                                   << "The updater is still running after 150 seconds.\nThe Configurator no "
                                      "longer waits for it; its own window shows how the update goes.";
    // The updater's path is shown with native separators, followed by the reason the run gave.
    QTest::newRow("not started") << int(Outcome::NotStarted) << 0 << false << ""
                                 << QStringLiteral("The updater could not be started.\n") +
                                        QDir::toNativeSeparators(QStringLiteral("/opt/cx/Ethernet_Update")) +
                                        QStringLiteral("\nPermission denied");
}

void TestUpdaterRun::reportNamesTheOutcome()
{
    QFETCH(int, outcome);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);
    QFETCH(QString, verdict);
    QFETCH(QString, report);
    update::UpdaterRun run;
    run.updater = QStringLiteral("/opt/cx/Ethernet_Update");
    run.run.outcome = Outcome(outcome);
    run.run.exitCode = exitCode;
    run.run.crashed = crashed;
    run.run.reason = QStringLiteral("Permission denied");
    if (!verdict.isEmpty())
        run.verdict = std::optional<QString>(verdict);
    QCOMPARE(update::updaterReport(m_texts, run, program_starter::kWaitLimit), report);
    // The summary is the report's first line.
    QCOMPARE(update::updaterSummary(m_texts, run, program_starter::kWaitLimit), report.section(u'\n', 0, 0));
}

QTEST_GUILESS_MAIN(TestUpdaterRun)
#include "test_updater_run.moc"
