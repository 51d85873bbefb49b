/*
 * Tests the load history kept in a configuration's history folder. recordLoad copies the project
 * files, the banks and the hand-off XML into a folder named after the load's UTC time.
 * recordResult adds the updater's result, and the read and change calls act on that folder:
 * listLoads, lastSuccessfulLoad, standingOf, changedFiles, restoreLoad and deleteLoad. Each test
 * builds a fresh Configuration in a temporary folder, records loads through loadTo, and mostly
 * ends them with endLoad. A load only counts as successful once a result says it ended by itself
 * with status 0.
 */
#include "support/failing_device.h"
#include "support/test_files.h"
#include "update/load_history.h"
#include "update/updater_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace update::history;
using test_support::readAll;
using test_support::writeAll;

namespace {

// A fixed UTC instant, so the folder names built from it can be compared exactly.
const QDateTime kMorning(QDate(2026, 12, 13), QTime(10, 42, 5), Qt::UTC);

// A configuration folder with the three project files and both banks, each with content of its own.
struct Configuration
{
    // The temporary folder and all its files are removed when the Configuration goes out of scope.
    QTemporaryDir dir;

    QString path(const QString &relative) const { return dir.filePath(relative); }

    Configuration()
    {
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        writeAll(path(QStringLiteral("ParGen.xml")), "<ParGen><A>1</A></ParGen>");
        writeAll(path(QStringLiteral("IEC61850_Variables.xml")), "<Variables/>");
        writeAll(path(QStringLiteral("TLS_Known_Cert.xml")), "<Certificates/>");
        // The banks add up to 512 KiB plus 2048 bytes, the lower bound historySize is checked
        // against.
        writeAll(path(QStringLiteral("bin/bank1.bin")), QByteArray(2048, '\x01'));
        // Bank 2 at its largest: never refused or cut.
        writeAll(path(QStringLiteral("bin/bank2.bin")), QByteArray(512 * 1024, '\x02'));
    }
};

// The fields are, in order: address, update option, a flag that is always true here, note,
// hand-off XML and UTC time. As the dialog tests show, option 0 is firmware and configuration, 1
// is firmware only and 2 is configuration only.
LoadRequest loadTo(const QString &address, int option, const QDateTime &utc, const QString &note = {})
{
    return LoadRequest{address, option, true, note, QByteArray("<Ethernet_Update/>"), utc};
}

// Returns the new folder's path. On a WriteFailure it logs the file and reason and returns an
// empty string, which callers can test with isEmpty.
QString recorded(const std::variant<QString, WriteFailure> &result)
{
    if (const auto *failure = std::get_if<WriteFailure>(&result)) {
        qWarning() << failure->file << failure->reason;
        return QString();
    }
    return std::get<QString>(result);
}

// The updater's run of a load, ended by itself with this exit status.
void endLoad(const QString &load, int exitStatus, const QString &verdict = {})
{
    // Only Ended with its exitCode decides between done and failed; a non-empty verdict is stored
    // as the result's Detail.
    update::UpdaterRun run;
    run.run.outcome = program_starter::Outcome::Ended;
    run.run.exitCode = exitStatus;
    if (!verdict.isEmpty())
        run.verdict = std::optional<QString>(verdict);
    // QVERIFY in a helper returns from the helper only, so the failure is reported but the calling
    // test goes on.
    QVERIFY(recordResult(load, run, {}).ok());
}

} // namespace

class TestLoadHistory : public QObject
{
    Q_OBJECT

private slots:
    void loadKeepsWhatWasHandedOver();
    void loadsOfOneSecondAreKeptApart();
    void failedWriteLeavesNoLoad();
    void changesAreSeenAgainstTheLastConfigurationLoad();
    void restoreKeepsTheReplacedFiles();
    void malformedDescriptionDoesNotHideTheOthers();
    void resultIsAddedOnce();
    void outcomeComesFromTheResult_data();
    void outcomeComesFromTheResult();
    void standingFollowsTheOutcomes();
    void deleteTakesOnlyALoadOfThisHistory();
};

void TestLoadHistory::loadKeepsWhatWasHandedOver()
{
    Configuration conf;
    const QString load = recorded(recordLoad(
        conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning, QStringLiteral("new\npump")), {}));
    // The folder name is the load's UTC time in ISO form, with colons turned into hyphens and a Z
    // at the end.
    QCOMPARE(load, conf.path(QStringLiteral("history/2026-12-13T10-42-05Z")));
    // Every configuration file is copied byte for byte.
    for (const char *file : kConfigurationFiles)
        QCOMPARE(readAll(load + u'/' + QLatin1String(file)), readAll(conf.path(QLatin1String(file))));
    QCOMPARE(readAll(load + QStringLiteral("/Ethernet_Update.xml")), QByteArray("<Ethernet_Update/>"));

    const QList<Entry> loads = listLoads(conf.dir.path());
    QCOMPARE(loads.size(), 1);
    QVERIFY2(loads[0].description.ok(), qPrintable(loads[0].description.error()));
    const Description &description = *loads[0].description;
    QCOMPARE(description.kind, Kind::Load);
    QCOMPARE(description.deviceAddress, QStringLiteral("10.0.0.7"));
    QCOMPARE(description.updateOption, 0);
    QCOMPARE(description.utc, kMorning);
    // The local time is kept as ISO text of the same instant.
    QVERIFY(QDateTime::fromString(description.local, Qt::ISODate) == kMorning);
    // A line break in the note becomes a space, so "new\npump" is stored as "new pump".
    QCOMPARE(description.note, QStringLiteral("new pump")); // one line
    QVERIFY(!description.programVersion.isEmpty());
    // No result exists until recordResult writes one.
    QVERIFY(!loads[0].result);

    // A firmware-only load records its option and no banks; it says nothing of the configuration.
    const QString firmware = recorded(
        recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 1, kMorning.addSecs(60)), {}));
    // Option 1 copies no bin folder, but it still copies the project files.
    QVERIFY(!QFileInfo::exists(firmware + QStringLiteral("/bin")));
    QVERIFY(QFileInfo::exists(firmware + QStringLiteral("/ParGen.xml")));
    endLoad(load, 0);
    endLoad(firmware, 0);
    // Both loads ended with 0, yet the earlier one is returned: a firmware-only load is never
    // taken as the last successful load.
    QCOMPARE(lastSuccessfulLoad(conf.dir.path())->path, load);
    // The history holds at least the first load's copy of both banks.
    QVERIFY(historySize(conf.dir.path()) > 512 * 1024 + 2048);
}

void TestLoadHistory::loadsOfOneSecondAreKeptApart()
{
    Configuration conf;
    QStringList names;
    // All 11 loads fall within the same second, 0 to 100 ms after the instant, so their names need
    // suffixes.
    for (int i = 0; i < 11; ++i) {
        const QString load = recorded(recordLoad(
            conf.dir.path(), loadTo(QStringLiteral("10.0.0.%1").arg(i), 2, kMorning.addMSecs(i * 10)), {}));
        QVERIFY(!load.isEmpty());
        endLoad(load, 0);
        names << QFileInfo(load).fileName();
    }
    QCOMPARE(names.first(), QStringLiteral("2026-12-13T10-42-05Z"));
    QCOMPARE(names.at(1), QStringLiteral("2026-12-13T10-42-05Z-2"));
    // Listed in the order they were made, the tenth after the ninth.
    const QList<Entry> loads = listLoads(conf.dir.path());
    QCOMPARE(loads.size(), 11);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(loads[i].description->deviceAddress, QStringLiteral("10.0.0.%1").arg(i));
    // The last successful load is the one made last, 10.0.0.10.
    QCOMPARE(lastSuccessfulLoad(conf.dir.path())->description->deviceAddress, QStringLiteral("10.0.0.10"));
}

void TestLoadHistory::failedWriteLeavesNoLoad()
{
    Configuration conf;
    const std::variant<QString, WriteFailure> result =
        recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning),
                   test_support::failingDevice(100, QStringLiteral("No space left on device")));
    const auto *failure = std::get_if<WriteFailure>(&result);
    QVERIFY(failure);
    QCOMPARE(failure->reason, QStringLiteral("No space left on device"));
    QVERIFY(failure->file.startsWith(conf.path(QStringLiteral("history/2026-12-13T10-42-05Z/"))));
    QVERIFY(listLoads(conf.dir.path()).isEmpty());
    QVERIFY(!lastSuccessfulLoad(conf.dir.path()));
}

void TestLoadHistory::changesAreSeenAgainstTheLastConfigurationLoad()
{
    Configuration conf;
    const QString load =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 2, kMorning), {}));
    // Right after recording, the project files match the load's copies.
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList());
    // A compile rewrites the banks: the project files decide.
    writeAll(conf.path(QStringLiteral("bin/bank2.bin")), "other");
    // A changed bank alone is not reported.
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList());
    writeAll(conf.path(QStringLiteral("ParGen.xml")), "<ParGen><A>2</A></ParGen>");
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList{QStringLiteral("ParGen.xml")});
    writeAll(conf.path(QStringLiteral("ParGen.xml")), "<ParGen><A>1</A></ParGen>");
    // A removed project file counts as changed.
    QVERIFY(QFile::remove(conf.path(QStringLiteral("TLS_Known_Cert.xml"))));
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList{QStringLiteral("TLS_Known_Cert.xml")});
}

void TestLoadHistory::restoreKeepsTheReplacedFiles()
{
    Configuration conf;
    const QString first =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}));
    endLoad(first, 0);
    writeAll(conf.path(QStringLiteral("ParGen.xml")), "<ParGen><A>2</A></ParGen>");
    QVERIFY(QFile::remove(conf.path(QStringLiteral("TLS_Known_Cert.xml"))));
    writeAll(conf.path(QStringLiteral("bin/bank1.bin")), "newer");

    // Restoring copies the first load's files back. The current files are first saved as a kept
    // entry, timed one hour later.
    const QString kept = recorded(restoreLoad(conf.dir.path(), first, kMorning.addSecs(3600), {}));
    QVERIFY(!kept.isEmpty());
    for (const char *file : kConfigurationFiles)
        QCOMPARE(readAll(conf.path(QLatin1String(file))), readAll(first + u'/' + QLatin1String(file)));
    // The kept entry holds the files as they were replaced, including the newer bank 1; the
    // certificate list is absent there because it was absent then.
    QCOMPARE(readAll(kept + QStringLiteral("/ParGen.xml")), QByteArray("<ParGen><A>2</A></ParGen>"));
    QCOMPARE(readAll(kept + QStringLiteral("/bin/bank1.bin")), QByteArray("newer"));
    QVERIFY(!QFileInfo::exists(kept + QStringLiteral("/TLS_Known_Cert.xml")));

    const QList<Entry> loads = listLoads(conf.dir.path());
    QCOMPARE(loads.size(), 2);
    // The kept entry is listed second; restoredFrom holds the restored load's folder name, not its
    // full path.
    QCOMPARE(loads[1].description->kind, Kind::Kept);
    QCOMPARE(loads[1].description->restoredFrom, QFileInfo(first).fileName());
    // Kept files are no load: the device still holds the first.
    QCOMPARE(lastSuccessfulLoad(conf.dir.path())->path, first);

    // Restoring the kept files brings back the missing certificate list as missing.
    QVERIFY(!recorded(restoreLoad(conf.dir.path(), kept, kMorning.addSecs(7200), {})).isEmpty());
    // Restoring a kept entry removes files that were absent when it was kept.
    QVERIFY(!QFileInfo::exists(conf.path(QStringLiteral("TLS_Known_Cert.xml"))));
    QCOMPARE(readAll(conf.path(QStringLiteral("ParGen.xml"))), QByteArray("<ParGen><A>2</A></ParGen>"));
}

void TestLoadHistory::malformedDescriptionDoesNotHideTheOthers()
{
    Configuration conf;
    const QString good =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}));
    QVERIFY(!good.isEmpty());
    endLoad(good, 0);
    // The name fits the pattern of a load, but its Load.xml holds a UTC value that cannot be read.
    const QString broken = conf.path(QStringLiteral("history/2026-12-13T11-00-00Z"));
    QDir().mkpath(broken);
    writeAll(broken + QStringLiteral("/Load.xml"), "<Load><Kind>load</Kind><UTC>yesterday</UTC></Load>");
    // Here Load.xml is a folder, so the description cannot be read as a file.
    QDir().mkpath(conf.path(QStringLiteral("history/2026-12-13T12-00-00Z/Load.xml"))); // a folder

    const QList<Entry> loads = listLoads(conf.dir.path());
    // All three folders are listed; each broken description carries an error that names its cause.
    QCOMPARE(loads.size(), 3);
    QVERIFY(loads[0].description.ok());
    QVERIFY(loads[1].description.error().contains(QStringLiteral("UTC")));
    QVERIFY(loads[2].description.error().contains(QStringLiteral("folder")));
    QCOMPARE(lastSuccessfulLoad(conf.dir.path())->path, loads[0].path);
    // A project folder without a history is an empty one.
    QTemporaryDir empty;
    QVERIFY(listLoads(empty.path()).isEmpty());
    // A missing history has a size of zero, not an error.
    QCOMPARE(historySize(empty.path()), 0);
}

void TestLoadHistory::resultIsAddedOnce()
{
    Configuration conf;
    const QString load =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}));
    update::UpdaterRun run;
    run.run.outcome = program_starter::Outcome::Ended;
    run.run.exitCode = 3;
    run.verdict = std::optional<QString>(QStringLiteral("Bank 2 refused"));
    // The first result is written with status 3 and its verdict.
    QVERIFY(recordResult(load, run, {}).ok());
    run.run.exitCode = 0;
    // A second result for the same load is refused, and the first stays as it was.
    QVERIFY(!recordResult(load, run, {}).ok());
    const std::optional<Result> result = listLoads(conf.dir.path()).at(0).result;
    QVERIFY(result);
    QCOMPARE(result->outcome, QStringLiteral("ended"));
    QCOMPARE(result->exitStatus, 3);
    QCOMPARE(result->detail, QStringLiteral("Bank 2 refused"));
}

// Result.xml as every version writes it: only an end by itself with status 0 is done, whatever the
// log said; a load without a result, or with one that cannot be read, is unknown.
void TestLoadHistory::outcomeComesFromTheResult_data()
{
    QTest::addColumn<QByteArray>("resultXml"); // empty: no Result.xml
    QTest::addColumn<int>("outcome");
    // Outcomes are stored as int, so the column needs no metatype of its own.
    const auto row = [](const char *name, const QByteArray &xml, Outcome outcome) {
        QTest::newRow(name) << xml << int(outcome);
    };
    // Builds Result.xml from the given outcome, exit status and detail.
    const auto result = [](const QByteArray &outcome, const QByteArray &status, const QByteArray &detail) {
        return "<?xml version=\"1.0\"?>\n<Result><Outcome>" + outcome + "</Outcome><Exit_Status>" + status +
               "</Exit_Status><Detail>" + detail + "</Detail></Result>\n";
    };
    row("ended 0", result("ended", "0", "OK"), Outcome::Done);
    row("ended 0, an error in its log", result("ended", "0", "ERROR flash write failed"), Outcome::Done);
    row("ended 3, OK in its log", result("ended", "3", "OK"), Outcome::Failed);
    // Any status other than 0 fails, a negative one too.
    row("ended with a Windows status", result("ended", "-1073741819", ""), Outcome::Failed);
    row("crashed", result("crashed", "0", ""), Outcome::Failed);
    row("not started", result("not started", "0", "Permission denied"), Outcome::Failed);
    // A run still going, a missing status, an outcome this reader does not know, and broken XML
    // are all unknown, not failed.
    row("still running", result("still running", "0", ""), Outcome::Unknown);
    row("ended without a status", "<Result><Outcome>ended</Outcome></Result>", Outcome::Unknown);
    row("an outcome of a later version", result("stopped", "0", ""), Outcome::Unknown);
    row("unreadable", "<Result><Outcome>ended", Outcome::Unknown);
    row("no result", QByteArray(), Outcome::Unknown);
}

void TestLoadHistory::outcomeComesFromTheResult()
{
    QFETCH(QByteArray, resultXml);
    QFETCH(int, outcome);
    Configuration conf;
    const QString load =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 2, kMorning), {}));
    if (!resultXml.isEmpty())
        QVERIFY(writeAll(load + QStringLiteral("/Result.xml"), resultXml));
    // readEntry reads one load folder, without listing the history.
    const Entry entry = readEntry(load);
    QCOMPARE(int(outcomeOf(entry.result)), outcome);
    // lastSuccessfulLoad finds this load only when its outcome is Done.
    QCOMPARE(lastSuccessfulLoad(conf.dir.path()).has_value(), outcome == int(Outcome::Done));
}

// A failed load leaves the last successful one standing and is named beside it until a load succeeds.
void TestLoadHistory::standingFollowsTheOutcomes()
{
    Configuration conf;
    const QString dir = conf.dir.path();
    QVERIFY(!standingOf(dir).lastSuccessful && !standingOf(dir).latestUnsuccessful);
    // Status 3 fails the first load; the second gets no result, so its outcome is unknown.
    const QString failed = recorded(recordLoad(dir, loadTo(QStringLiteral("10.0.0.7"), 2, kMorning), {}));
    endLoad(failed, 3, QStringLiteral("ERROR flash write failed"));
    const QString unknown =
        recorded(recordLoad(dir, loadTo(QStringLiteral("10.0.0.7"), 2, kMorning.addSecs(60)), {}));
    Standing standing = standingOf(dir);
    QVERIFY(!standing.lastSuccessful);
    // The newer of the two is named, and both count as unsuccessful configuration loads.
    QCOMPARE(standing.latestUnsuccessful->path, unknown);
    QCOMPARE(standing.unsuccessfulConfigurationLoads.size(), 2);

    const QString done =
        recorded(recordLoad(dir, loadTo(QStringLiteral("10.0.0.8"), 0, kMorning.addSecs(120)), {}));
    endLoad(done, 0);
    // A success clears latestUnsuccessful.
    standing = standingOf(dir);
    QCOMPARE(standing.lastSuccessful->path, done);
    QVERIFY(!standing.latestUnsuccessful);

    // A failed firmware-only load is named too, but loads no configuration.
    const QString firmware =
        recorded(recordLoad(dir, loadTo(QStringLiteral("10.0.0.8"), 1, kMorning.addSecs(180)), {}));
    endLoad(firmware, 3);
    // The failed firmware-only load is named as the latest unsuccessful one, but it is not added
    // to unsuccessfulConfigurationLoads, which still holds the two from before the success.
    standing = standingOf(dir);
    QCOMPARE(standing.lastSuccessful->path, done);
    QCOMPARE(standing.latestUnsuccessful->path, firmware);
    QCOMPARE(standing.unsuccessfulConfigurationLoads.size(), 2);
    const QString again =
        recorded(recordLoad(dir, loadTo(QStringLiteral("10.0.0.8"), 2, kMorning.addSecs(240)), {}));
    // A failed configuration load after the success adds a third entry to the list.
    endLoad(again, 1);
    standing = standingOf(dir);
    QCOMPARE(standing.lastSuccessful->path, done);
    QCOMPARE(standing.latestUnsuccessful->path, again);
    QCOMPARE(standing.unsuccessfulConfigurationLoads.size(), 3);
}

void TestLoadHistory::deleteTakesOnlyALoadOfThisHistory()
{
    Configuration conf;
    const QString load =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}));
    // Neither the project folder itself nor its bin folder is a load, so both deletions are
    // refused, and the bank stays in place.
    QVERIFY(!deleteLoad(conf.dir.path(), conf.dir.path()).ok());
    QVERIFY(!deleteLoad(conf.dir.path(), conf.path(QStringLiteral("bin"))).ok());
    QVERIFY(QFileInfo::exists(conf.path(QStringLiteral("bin/bank1.bin"))));
    // Deleting a real load removes it from the listing.
    QVERIFY(deleteLoad(conf.dir.path(), load).ok());
    QVERIFY(listLoads(conf.dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestLoadHistory)
#include "test_load_history.moc"
