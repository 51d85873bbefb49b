/*
 * Tests the history, diff, check, restore, report and history --verify subcommands through runCli.
 * Each test builds a compiled copy of the worked example in a temporary folder. It then records
 * loads directly with update::history::recordLoad, and optionally a simulated updater result with
 * recordResult. Between loads it edits the port in ParGen.xml, then checks the text, the JSON, the
 * exit codes and the files left on disk. Entries are named by their folder under history/, which
 * the load helper returns and the expected output refers to. An exit status of 0 reads as "done",
 * a nonzero one as "failed", and a load without a result as "unknown".
 */
#include "cli/cli_runner.h"
#include "common/project_paths.h"
#include "compiler/bank_build.h"
#include "support/test_files.h"
#include "update/load_history.h"
#include "update/updater_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using test_support::readAll;
using test_support::writeAll;

namespace {

// The CX_TEST_DATA_DIR literal is prefixed at compile time.
const QString kWorkedExample = QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example");
// A fixed UTC moment keeps the printed timestamps exact. Later loads are offset from it by whole
// days.
const QDateTime kFirstLoad(QDate(2026, 12, 13), QTime(10, 42, 5), Qt::UTC);

// The worked example in a project folder, compiled.
void makeConfiguration(const QString &dir)
{
    // Copies the example's top-level files and then compiles them, so the bin bank files exist for
    // each recorded load to keep.
    QVERIFY(QDir().mkpath(dir));
    for (const QString &name : QDir(kWorkedExample).entryList(QDir::Files))
        QVERIFY(QFile::copy(kWorkedExample + u'/' + name, dir + u'/' + name));
    ProjectPaths paths;
    paths.Conf_Dir = dir;
    paths.Set_Files();
    QVERIFY(compiler::Build_Bank_Files(paths, u'.').ok());
}

// A load the updater ended with exitStatus and verdict; nullopt: one without a result.
QString load(const QString &dir, const QString &address, const QDateTime &utc, const QString &note = {},
             std::optional<int> exitStatus = 0, const QString &verdict = {})
{
    // Records an entry holding the address, the note and the moment, and returns the new entry's
    // path or a WriteFailure.
    const std::variant<QString, update::history::WriteFailure> result =
        update::history::recordLoad(dir, {address, 0, true, note, QByteArray("<Ethernet_Update/>"), utc});
    // An empty return signals failure, and callers check for it with isEmpty.
    if (!std::holds_alternative<QString>(result))
        return QString();
    // With nullopt no result is recorded, which history reports as "unknown" and "no result".
    if (exitStatus) {
        update::UpdaterRun run;
        // Simulates an updater that ended with the given exit status. The verdict is attached only
        // when one is given.
        run.run.outcome = program_starter::Outcome::Ended;
        run.run.exitCode = *exitStatus;
        if (!verdict.isEmpty())
            run.verdict = std::optional<QString>(verdict);
        if (!update::history::recordResult(std::get<QString>(result), run))
            return QString();
    }
    // Returns only the entry's folder name, the form that history prints and restore accepts.
    return QFileInfo(std::get<QString>(result)).fileName();
}

// Matches the element text between '>' and '<', so a bare number elsewhere is not touched. Every
// match is replaced.
void setPort(const QString &dir, const QByteArray &from, const QByteArray &to)
{
    QByteArray parGen = readAll(dir + u"/ParGen.xml"_s);
    // Fails if the current value is not the expected one, which guards the order of edits in the
    // callers.
    QVERIFY(parGen.contains(">" + from + "<"));
    parGen.replace(">" + from + "<", ">" + to + "<");
    QVERIFY(writeAll(dir + u"/ParGen.xml"_s, parGen));
}

} // namespace

class TestCliHistory : public QObject
{
    Q_OBJECT

private slots:
    void historyDiffCheckAndRestore();
    void historyAsJson();
    void malformedLoadIsReportedWithTheOthers();
    void reportNamesTheLastLoad();
    void unsuccessfulLoadIsNoLoad();
    void verifyNamesEachChangedFile();
    void unusableInputExitsTwo_data();
    void unusableInputExitsTwo();
};

void TestCliHistory::historyDiffCheckAndRestore()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(u"Plant"_s);
    makeConfiguration(dir);
    // Before any load, the listing ends with "Never loaded into a device."
    CliRun run = runCli({u"history"_s, dir});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.endsWith(u"Never loaded into a device.\n"_s), qPrintable(run.out));

    const QString first = load(dir, u"10.0.0.7"_s, kFirstLoad, u"commissioning"_s);
    // The port changes between the two loads, so the second entry holds 103 and the first holds
    // 102.
    setPort(dir, "102", "103");
    // Thirty days after the first load, with no note.
    const QString second = load(dir, u"10.0.0.8"_s, kFirstLoad.addDays(30));
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    run = runCli({u"history"_s, dir});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // Two entries, a summary line, and the last-load line.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0],
             first + u"  2026-12-13 10:42:05 UTC  10.0.0.7  firmware + configuration  \"commissioning\"  "
                     u"done  updater: ended (exit status 0)"_s);
    // Only the start of the line is fixed here; the first entry's line above is checked whole.
    QVERIFY(lines[1].startsWith(second + u"  2027-01-12 10:42:05 UTC  10.0.0.8  "_s));
    QVERIFY(lines[2].startsWith(u"2 entries, "_s));
    // Nothing was edited after the second load, so the project files match it.
    QCOMPARE(lines[3], u"Last successful load %1; the project files are unchanged since."_s.arg(second));

    // A load's folder compares like a configuration folder.
    const QString history = dir + u"/history/"_s;
    // Both entries hold their own bank files, so the port difference shows in ParGen.xml and in
    // bank2.
    run = runCli({u"diff"_s, history + first, history + second});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(u"ParGen.xml: IEC61850 Server \u203A Port: 102 -> 103\n"_s),
             qPrintable(run.out));
    QVERIFY(run.out.contains(u"bin/bank2.bin: 0x00400 iec61850_header.port: 102 -> 103\n"_s));

    run = runCli({u"check"_s, dir});
    QVERIFY2(!run.out.contains(u"changed since"_s), qPrintable(run.out));
    // The example's own findings set the exit code, so the run after the edit is compared with
    // this baseline rather than with 0.
    const int verdict = run.exitCode; // the example's own findings
    // Changing the port after the last successful load must add a warning without changing the
    // exit code.
    setPort(dir, "103", "104");
    run = runCli({u"check"_s, dir});
    QCOMPARE(run.exitCode, verdict); // a warning fails nothing
    QVERIFY2(
        run.out.contains(u"ParGen.xml: warning: changed since the last successful load (2027-01-12 10:42:05 "
                         u"UTC to 10.0.0.8); the device does not hold it\n"_s),
        qPrintable(run.out));

    // Restoring the first load brings its files back and keeps the replaced ones.
    const QByteArray replaced = readAll(dir + u"/ParGen.xml"_s);
    run = runCli({u"restore"_s, dir, first});
    QCOMPARE(run.exitCode, 0);
    // Every configuration file now equals the copy kept in the first load's folder.
    for (const char *file : update::history::kConfigurationFiles)
        QCOMPARE(readAll(dir + u'/' + QLatin1String(file)),
                 readAll(history + first + u'/' + QLatin1String(file)));
    const QList<update::history::Entry> entries = update::history::listLoads(dir);
    // Two loads plus the entry holding the replaced files.
    QCOMPARE(entries.size(), 3);
    // Kept now, which the listing puts before the second load, dated a month ahead.
    const update::history::Entry &kept = entries[1];
    QCOMPARE(kept.description->kind, update::history::Kind::Kept);
    QCOMPARE(readAll(kept.path + u"/ParGen.xml"_s), replaced);
    // The path printed uses the platform's native separators.
    QCOMPARE(run.out, u"Restored %1; the replaced files are kept in %2\n"_s.arg(
                          first, QDir::toNativeSeparators(kept.path)));
    run = runCli({u"history"_s, dir});
    QVERIFY2(run.out.contains(u"  files kept before restoring %1\n"_s.arg(first)), qPrintable(run.out));
    // The restored port 102 differs from the second load's 103, so ParGen.xml is reported as
    // changed since.
    QVERIFY(run.out.contains(u"Last successful load %1; changed since: ParGen.xml\n"_s.arg(second)));
}

void TestCliHistory::historyAsJson()
{
    QTemporaryDir tmp;
    makeConfiguration(tmp.path());
    // One successful load with a note, whose fields the JSON must report one by one.
    const QString name = load(tmp.path(), u"192.168.2.205"_s, kFirstLoad, u"line one"_s);
    const CliRun run = runCli({u"history"_s, tmp.path(), u"--json"_s});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.outBytes).object();
    const QJsonArray loads = root[u"loads"_s].toArray();
    QCOMPARE(loads.size(), 1);
    const QJsonObject first = loads[0].toObject();
    QCOMPARE(first[u"name"_s].toString(), name);
    QCOMPARE(first[u"kind"_s].toString(), u"load"_s);
    QCOMPARE(first[u"device_address"_s].toString(), u"192.168.2.205"_s);
    QCOMPARE(first[u"update_option"_s].toString(), u"firmware + configuration"_s);
    QCOMPARE(first[u"note"_s].toString(), u"line one"_s);
    QCOMPARE(first[u"utc"_s].toString(), u"2026-12-13T10:42:05Z"_s);
    QCOMPARE(first[u"result"_s].toObject()[u"exit_status"_s].toInt(), 0);
    QCOMPARE(first[u"outcome"_s].toString(), u"done"_s);
    // Null because the last load succeeded.
    QVERIFY(root[u"last_load_unsuccessful"_s].isNull());
    QCOMPARE(root[u"last_load"_s].toString(), name);
    // No project file was edited after the load.
    QCOMPARE(root[u"changed_since_last_load"_s].toArray().size(), 0);
    // Checks only that the history on disk is reported as larger than 2048 bytes.
    QVERIFY(root[u"history_bytes"_s].toDouble() > 2048);
}

void TestCliHistory::malformedLoadIsReportedWithTheOthers()
{
    QTemporaryDir tmp;
    makeConfiguration(tmp.path());
    const QString good = load(tmp.path(), u"10.0.0.7"_s, kFirstLoad);
    // A folder name that would retitle a terminal reaches it escaped; the reason stands on a line of its
    // own, the line break between file and reason being the program's.
    const QString broken = tmp.filePath(u"history/2026-12-14T00-00-00Z\x1b]0;owned\x07"_s);
    QVERIFY(QDir().mkpath(broken));
    // Load.xml is cut off mid-element, so the entry cannot be read.
    QVERIFY(writeAll(broken + u"/Load.xml"_s, "<Load><Kind>load"));
    const CliRun run = runCli({u"history"_s, tmp.path()});
    // An unreadable entry makes the exit code 1, while the readable load is still listed first.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.startsWith(good + u"  "_s));
    QVERIFY2(run.out.contains(u"\n2026-12-14T00-00-00Z\\x1b]0;owned\\x07  unreadable: "_s),
             qPrintable(run.out));
    // Neither the raw escape character nor the two-character text "\n" may appear: the line break
    // before the reason is a real one.
    QVERIFY2(!run.out.contains(u'\x1b') && !run.out.contains(u"\\n"_s), qPrintable(run.out));
    QVERIFY2(run.out.contains(u"Load.xml\n"_s), qPrintable(run.out));
    // The unreadable entry does not displace the last successful load.
    QVERIFY(run.out.contains(u"Last successful load %1;"_s.arg(good)));
}

// The report's closing block says what the device holds: the configuration's own last load, or without
// one the address given.
void TestCliHistory::reportNamesTheLastLoad()
{
    QTemporaryDir tmp;
    makeConfiguration(tmp.path());
    const QString html = tmp.filePath(u"report.html"_s);
    const QStringList arguments{u"report"_s, tmp.path(), u"-o"_s, html, u"--device-address"_s, u"10.9.9.9"_s};
    // Without any load, the report falls back to the address given on the command line.
    QCOMPARE(runCli(arguments).exitCode, 0);
    QString text = QString::fromUtf8(readAll(html));
    QVERIFY(text.contains(u"Last device address used by this program"_s));
    QVERIFY(text.contains(u"10.9.9.9"_s));

    QVERIFY(!load(tmp.path(), u"10.0.0.7"_s, kFirstLoad).isEmpty());
    QCOMPARE(runCli(arguments).exitCode, 0);
    text = QString::fromUtf8(readAll(html));
    // The report prints local time to the minute, so the expected text is derived from the same
    // moment.
    const QString moment = kFirstLoad.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s);
    QVERIFY2(text.contains(u"Last load into the device"_s), qPrintable(text.right(2000)));
    QVERIFY(text.contains(u"Last loaded %1 to 10.0.0.7; unchanged since"_s.arg(moment)));
    // Once the configuration has a load, the command-line address is no longer shown.
    QVERIFY(!text.contains(u"10.9.9.9"_s));
}

// A load the updater did not confirm is listed with its outcome and never taken for what the device
// holds; history, check and the JSON say so until a load succeeds.
void TestCliHistory::unsuccessfulLoadIsNoLoad()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(u"Plant"_s);
    makeConfiguration(dir);
    const QString flashError = u"ERROR flash write failed"_s;
    // Exit status 3 with a verdict makes this entry "failed", with the verdict as part of its
    // reason.
    const QString failed = load(dir, u"10.0.0.7"_s, kFirstLoad, {}, 3, flashError);
    CliRun run = runCli({u"history"_s, dir});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(failed +
                                u"  2026-12-13 10:42:05 UTC  10.0.0.7  firmware + configuration  failed  "
                                u"updater: ended (exit status 3): ERROR flash write failed\n"_s),
             qPrintable(run.out));
    // The failure is named in its own line, giving its moment and reason.
    QVERIFY(run.out.contains(
        u"\nThe last load, on 2026-12-13 10:42:05 UTC, failed: exit status 3, ERROR flash write failed\n"_s));
    // The closing line counts the failed attempts because no load succeeded.
    QVERIFY(run.out.endsWith(
        u"\nNever loaded into a device successfully: 1 attempt failed, the last on 2026-12-13 10:42:05 UTC.\n"_s));
    // check reports the failed load as a warning on that history entry.
    run = runCli({u"check"_s, dir});
    QVERIFY2(run.out.contains(u"history/%1: warning: the last load, on 2026-12-13 10:42:05 UTC, failed: exit "
                              u"status 3, ERROR flash write failed\n"_s.arg(failed)),
             qPrintable(run.out));

    // One without a result is not known to have failed.
    const QString unknown = load(dir, u"10.0.0.7"_s, kFirstLoad.addDays(1), {}, std::nullopt);
    run = runCli({u"history"_s, dir});
    QVERIFY2(run.out.contains(u"\n%1  2026-12-14 10:42:05 UTC  10.0.0.7  firmware + configuration  unknown  "
                              u"updater: no result\n"_s.arg(unknown)),
             qPrintable(run.out));
    QVERIFY(run.out.contains(
        u"\nThe last load, on 2026-12-14 10:42:05 UTC, has no known outcome: no result was recorded\n"_s));
    // Two attempts, of which only the one with a result counts as failed.
    QVERIFY(
        run.out.endsWith(u"\nNever loaded into a device successfully: 2 attempts, 1 of them failed, the last "
                         u"on 2026-12-14 10:42:05 UTC.\n"_s));

    // A success, then a failure: the success stands, the failure is said first.
    const QString done = load(dir, u"10.0.0.8"_s, kFirstLoad.addDays(2));
    run = runCli({u"history"_s, dir});
    // With a successful last load, no "The last load" line is printed.
    QVERIFY2(!run.out.contains(u"The last load"_s), qPrintable(run.out));
    QVERIFY(
        run.out.endsWith(u"\nLast successful load %1; the project files are unchanged since.\n"_s.arg(done)));
    // A failure after the success: its line is printed before the last-successful line, which
    // still names the success.
    const QString failedAgain = load(dir, u"10.0.0.8"_s, kFirstLoad.addDays(3), {}, 3, flashError);
    run = runCli({u"history"_s, dir});
    QVERIFY(run.out.endsWith(
        u"\nThe last load, on 2026-12-16 10:42:05 UTC, failed: exit status 3, ERROR flash "
        u"write failed\nLast successful load %1; the project files are unchanged since.\n"_s.arg(done)));
    run = runCli({u"history"_s, dir, u"--json"_s});
    const QJsonObject root = QJsonDocument::fromJson(run.outBytes).object();
    const QJsonArray loads = root[u"loads"_s].toArray();
    // Listed oldest first, one entry for each of the four loads.
    QCOMPARE(loads.size(), 4);
    const char *outcomes[] = {"failed", "unknown", "done", "failed"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(loads[i].toObject()[u"outcome"_s].toString(), QString::fromLatin1(outcomes[i]));
    // last_load names the success, while last_load_unsuccessful names the later failure.
    QCOMPARE(root[u"last_load"_s].toString(), done);
    const QJsonObject unsuccessful = root[u"last_load_unsuccessful"_s].toObject();
    QCOMPARE(unsuccessful[u"name"_s].toString(), failedAgain);
    QCOMPARE(unsuccessful[u"outcome"_s].toString(), u"failed"_s);
    QCOMPARE(unsuccessful[u"reason"_s].toString(), u"exit status 3, ERROR flash write failed"_s);
}

void TestCliHistory::unusableInputExitsTwo_data()
{
    // Each row must exit with 2 and leave the project and its history untouched.
    QTest::addColumn<QStringList>("arguments"); // PROJECT stands for a configuration with one load
    QTest::newRow("history without a folder") << QStringList{u"history"_s};
    QTest::newRow("history of a missing folder") << QStringList{u"history"_s, u"PROJECT/nothing"_s};
    QTest::newRow("history with an unknown option") << QStringList{u"history"_s, u"PROJECT"_s, u"--all"_s};
    QTest::newRow("restore without a load") << QStringList{u"restore"_s, u"PROJECT"_s};
    QTest::newRow("restore of an unknown load")
        << QStringList{u"restore"_s, u"PROJECT"_s, u"2020-01-01T00-00-00Z"_s};
    // The bin folder exists but holds no load description.
    QTest::newRow("restore of a folder that is no load")
        << QStringList{u"restore"_s, u"PROJECT"_s, u"PROJECT/bin"_s};
}

void TestCliHistory::unusableInputExitsTwo()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(u"PROJECT"_s);
    makeConfiguration(dir);
    // One recorded load, so restore has a valid entry that no row names.
    QVERIFY(!load(dir, u"10.0.0.7"_s, kFirstLoad).isEmpty());
    const QByteArray parGen = readAll(dir + u"/ParGen.xml"_s);
    // Replaces PROJECT inside each argument too, so "PROJECT/nothing" becomes a path under the
    // real folder.
    for (QString &argument : arguments)
        argument.replace(u"PROJECT"_s, dir);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    // The failed command must not have rewritten ParGen.xml or added an entry.
    QCOMPARE(readAll(dir + u"/ParGen.xml"_s), parGen);
    QCOMPARE(update::history::listLoads(dir).size(), 1);
}

// history --verify against the record each entry keeps: an untouched history passes, a byte changed in
// a kept bank, a file added or removed names the entry and the file, and an entry from before the
// records is never called changed.
void TestCliHistory::verifyNamesEachChangedFile()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(u"Plant"_s);
    makeConfiguration(dir);
    // The day before the first load. This entry is turned into one made before file records
    // existed.
    const QString before = load(dir, u"10.0.0.6"_s, kFirstLoad.addDays(-1));
    const QString first = load(dir, u"10.0.0.7"_s, kFirstLoad);
    const QString second = load(dir, u"10.0.0.8"_s, kFirstLoad.addDays(1));
    QVERIFY(!before.isEmpty() && !first.isEmpty() && !second.isEmpty());
    const QString history = dir + u"/history/"_s;
    // As an entry written before the records: no Files.xml, and its description does not claim one.
    QVERIFY(QFile::remove(history + before + u"/Files.xml"_s));
    QByteArray description = readAll(history + before + u"/Load.xml"_s);
    description.replace("<Files_Record>Files.xml</Files_Record>", "");
    QVERIFY(writeAll(history + before + u"/Load.xml"_s, description));
    // A changed bank in the unrecorded entry must not be reported, because there is nothing to
    // compare it against.
    QVERIFY(writeAll(history + before + u"/bin/bank2.bin"_s, "changed by hand"));

    CliRun run = runCli({u"history"_s, dir, u"--verify"_s});
    // Unrecorded entries alone do not fail verification.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             u"%1: not recorded (made before the history recorded its files)\n"
             u"%2: unchanged\n%3: unchanged\n"
             u"3 entries checked: 0 changed since recorded, 1 not recorded\n"_s.arg(before, first, second));

    QByteArray bank = readAll(history + first + u"/bin/bank1.bin"_s);
    // Flipping one bit of one byte is enough to count as a change.
    bank[100] = char(bank.at(100) ^ 0x40);
    QVERIFY(writeAll(history + first + u"/bin/bank1.bin"_s, bank));
    // In the second entry, one file is added and another removed.
    QVERIFY(writeAll(history + second + u"/notes.txt"_s, "by hand"));
    QVERIFY(QFile::remove(history + second + u"/Ethernet_Update.xml"_s));
    run = runCli({u"history"_s, dir, u"--verify"_s});
    // Any changed entry makes the exit code 1.
    QCOMPARE(run.exitCode, 1);
    // The second entry gets one line per file: one for the added file and one for the removed
    // file.
    QCOMPARE(run.out,
             u"%1: not recorded (made before the history recorded its files)\n"
             u"%2: bin/bank1.bin changed since the entry was recorded\n"
             u"%3: notes.txt added since the entry was recorded\n"
             u"%3: Ethernet_Update.xml removed since the entry was recorded\n"
             u"3 entries checked: 2 changed since recorded, 1 not recorded\n"_s.arg(before, first, second));

    run = runCli({u"history"_s, dir, u"--verify"_s, u"--json"_s});
    QCOMPARE(run.exitCode, 1);
    // The same findings in JSON, one object per entry in the order listed.
    const QJsonArray entries = QJsonDocument::fromJson(run.outBytes).object()[u"entries"_s].toArray();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].toObject()[u"state"_s].toString(), u"not recorded"_s);
    QCOMPARE(entries[1].toObject()[u"state"_s].toString(), u"changed"_s);
    QCOMPARE(entries[1].toObject()[u"changed"_s].toArray(), QJsonArray{u"bin/bank1.bin"_s});
    QCOMPARE(entries[2].toObject()[u"removed"_s].toArray(), QJsonArray{u"Ethernet_Update.xml"_s});
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCliHistory)
#include "test_cli_history.moc"
