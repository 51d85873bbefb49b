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
    void passesTheParameterText();
};

void TestProgramStarter::waitsUntilTheProgramEnds()
{
    bool timerRan = false;
    QTimer::singleShot(100, this, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(program_starter::Start_Program(QStringLiteral("/bin/sleep"), QStringLiteral("0.5"), false),
             Outcome::Ended);
    QVERIFY(clock.elapsed() >= 400);
    // The window keeps repainting while it waits: events other than user input are processed.
    QVERIFY(timerRan);
}

void TestProgramStarter::stopsWaitingAtTheLimitAndLeavesItRunning()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("done"));
    const QString script = QStringLiteral("sleep 1; touch '%1'").arg(marker);
    QCOMPARE(program_starter::Start_Program(QStringLiteral("/bin/sh"),
                                            QStringLiteral("-c \"%1\"").arg(script), true, 200ms),
             Outcome::StillRunning);
    QVERIFY(!QFile::exists(marker));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
}

void TestProgramStarter::missingProgramReturnsAtOnce()
{
    QCOMPARE(program_starter::Start_Program(QStringLiteral("/nonexistent/Ethernet_Update"), QString(), false),
             Outcome::NotStarted);
}

void TestProgramStarter::passesTheParameterText()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a b"));
    QCOMPARE(program_starter::Start_Program(QStringLiteral("/usr/bin/touch"),
                                            QStringLiteral("\"%1\"").arg(target), false),
             Outcome::Ended);
    QVERIFY(QFile::exists(target));
}

QTEST_GUILESS_MAIN(TestProgramStarter)
#include "test_program_starter.moc"
