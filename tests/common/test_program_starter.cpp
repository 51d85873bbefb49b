/*
 * Checks program_starter::Start_Program, which runs a program with a single parameter text and
 * returns a Run holding the outcome (Ended, StillRunning or NotStarted), the system's reason on
 * failure, the exit code, whether the program crashed, and its UTC start time. The tests start
 * /bin/sleep, /bin/sh and /usr/bin/touch, so they need a POSIX system. Waiting keeps the event
 * loop running, an optional time limit ends the wait without stopping the program, and double
 * quotes in the parameter text group words into one argument.
 */
#include "common/program_starter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace std::chrono_literals;
using program_starter::Outcome;

class TestProgramStarter : public QObject
{
    Q_OBJECT

private slots:
    void waitsUntilTheProgramEnds();
    void stopsWaitingAtTheLimitAndLeavesItRunning();
    void missingProgramReturnsAtOnce();
    void programThatCannotRunGivesTheSystemsReason();
    void reportsHowTheProgramEnded_data();
    void reportsHowTheProgramEnded();
    void passesTheParameterText();
};

void TestProgramStarter::waitsUntilTheProgramEnds()
{
    bool timerRan = false;
    // A 100 ms timer that fires during the 0.5 s wait shows that events keep being processed while
    // the call waits.
    QTimer::singleShot(100, this, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(
        program_starter::Start_Program(QStringLiteral("/bin/sleep"), QStringLiteral("0.5"), false).outcome,
        Outcome::Ended);
    // At least 400 ms means the call waited for the program to end instead of returning at once.
    QVERIFY(clock.elapsed() >= 400);
    // The window keeps repainting while it waits: events other than user input are processed.
    QVERIFY(timerRan);
}

void TestProgramStarter::stopsWaitingAtTheLimitAndLeavesItRunning()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("done"));
    // The script sleeps one second and then creates the marker file.
    const QString script = QStringLiteral("sleep 1; touch '%1'").arg(marker);
    // With a 200 ms limit the call returns before the script finishes. The marker is absent at
    // that point, then appears within five seconds, which shows the program was left running.
    QCOMPARE(program_starter::Start_Program(QStringLiteral("/bin/sh"),
                                            QStringLiteral("-c \"%1\"").arg(script), true, 200ms)
                 .outcome,
             Outcome::StillRunning);
    QVERIFY(!QFile::exists(marker));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
}

void TestProgramStarter::missingProgramReturnsAtOnce()
{
    const program_starter::Run run =
        program_starter::Start_Program(QStringLiteral("/nonexistent/Ethernet_Update"), QString(), false);
    QCOMPARE(run.outcome, Outcome::NotStarted);
    // The reason carries the system's own error text.
    QVERIFY2(run.reason.contains(QStringLiteral("No such file or directory")), qPrintable(run.reason));
}

void TestProgramStarter::programThatCannotRunGivesTheSystemsReason()
{
    // Not even root may run a file that nobody may execute.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Ethernet_Update"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // Owner read and write only, with no execute permission, so starting the file must fail.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const program_starter::Run run = program_starter::Start_Program(program, QString(), false);
    QCOMPARE(run.outcome, Outcome::NotStarted);
    QVERIFY2(run.reason.contains(QStringLiteral("Permission denied")), qPrintable(run.reason));
}

void TestProgramStarter::reportsHowTheProgramEnded_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");
    QTest::newRow("normal end") << "exit 0" << 0 << false;
    QTest::newRow("exit status 3") << "exit 3" << 3 << false;
    QTest::newRow("exit status 255") << "exit 255" << 255 << false;
    // The shell kills itself with SIGKILL, so it counts as crashed and its exit code is not
    // checked.
    QTest::newRow("ended by a signal") << "kill -KILL $$" << 0 << true;
}

void TestProgramStarter::reportsHowTheProgramEnded()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const program_starter::Run run = program_starter::Start_Program(
        QStringLiteral("/bin/sh"), QStringLiteral("-c \"%1\"").arg(script), true);
    QCOMPARE(run.outcome, Outcome::Ended);
    QCOMPARE(run.crashed, crashed);
    if (!crashed)
        QCOMPARE(run.exitCode, exitCode);
    // startedAt must fall between the times taken just before and just after the call.
    QVERIFY(run.startedAt >= before);
    QVERIFY(run.startedAt <= QDateTime::currentDateTimeUtc());
}

void TestProgramStarter::passesTheParameterText()
{
    QTemporaryDir dir;
    // The file name contains a blank; quoting it in the parameter text must pass it to touch as
    // one argument.
    const QString target = dir.filePath(QStringLiteral("a b"));
    QCOMPARE(program_starter::Start_Program(QStringLiteral("/usr/bin/touch"),
                                            QStringLiteral("\"%1\"").arg(target), false)
                 .outcome,
             Outcome::Ended);
    QVERIFY(QFile::exists(target));
}

QTEST_GUILESS_MAIN(TestProgramStarter)
#include "test_program_starter.moc"
