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

const QDateTime kMorning(QDate(2026, 12, 13), QTime(10, 42, 5), Qt::UTC);

// A configuration folder with the three project files and both banks, each with content of its own.
struct Configuration
{
    QTemporaryDir dir;

    QString path(const QString &relative) const { return dir.filePath(relative); }

    Configuration()
    {
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        writeAll(path(QStringLiteral("ParGen.xml")), "<ParGen><A>1</A></ParGen>");
        writeAll(path(QStringLiteral("IEC61850_Variables.xml")), "<Variables/>");
        writeAll(path(QStringLiteral("TLS_Known_Cert.xml")), "<Certificates/>");
        writeAll(path(QStringLiteral("bin/bank1.bin")), QByteArray(2048, '\x01'));
        // Bank 2 at its largest: never refused or cut.
        writeAll(path(QStringLiteral("bin/bank2.bin")), QByteArray(512 * 1024, '\x02'));
    }
};

LoadRequest loadTo(const QString &address, int option, const QDateTime &utc, const QString &note = {})
{
    return LoadRequest{address, option, true, note, QByteArray("<Ethernet_Update/>"), utc};
}

QString recorded(const std::variant<QString, WriteFailure> &result)
{
    if (const auto *failure = std::get_if<WriteFailure>(&result)) {
        qWarning() << failure->file << failure->reason;
        return QString();
    }
    return std::get<QString>(result);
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
    void deleteTakesOnlyALoadOfThisHistory();
};

void TestLoadHistory::loadKeepsWhatWasHandedOver()
{
    Configuration conf;
    const QString load = recorded(recordLoad(
        conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning, QStringLiteral("new\npump")), {}));
    QCOMPARE(load, conf.path(QStringLiteral("history/2026-12-13T10-42-05Z")));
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
    QVERIFY(QDateTime::fromString(description.local, Qt::ISODate) == kMorning);
    QCOMPARE(description.note, QStringLiteral("new pump")); // one line
    QVERIFY(!description.programVersion.isEmpty());
    QVERIFY(!loads[0].result);

    // A firmware-only load records its option and no banks; it says nothing of the configuration.
    const QString firmware = recorded(
        recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 1, kMorning.addSecs(60)), {}));
    QVERIFY(!QFileInfo::exists(firmware + QStringLiteral("/bin")));
    QVERIFY(QFileInfo::exists(firmware + QStringLiteral("/ParGen.xml")));
    QCOMPARE(lastConfigurationLoad(conf.dir.path())->path, load);
    QVERIFY(historySize(conf.dir.path()) > 512 * 1024 + 2048);
}

void TestLoadHistory::loadsOfOneSecondAreKeptApart()
{
    Configuration conf;
    QStringList names;
    for (int i = 0; i < 11; ++i) {
        const QString load = recorded(recordLoad(
            conf.dir.path(), loadTo(QStringLiteral("10.0.0.%1").arg(i), 2, kMorning.addMSecs(i * 10)), {}));
        QVERIFY(!load.isEmpty());
        names << QFileInfo(load).fileName();
    }
    QCOMPARE(names.first(), QStringLiteral("2026-12-13T10-42-05Z"));
    QCOMPARE(names.at(1), QStringLiteral("2026-12-13T10-42-05Z-2"));
    // Listed in the order they were made, the tenth after the ninth.
    const QList<Entry> loads = listLoads(conf.dir.path());
    QCOMPARE(loads.size(), 11);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(loads[i].description->deviceAddress, QStringLiteral("10.0.0.%1").arg(i));
    QCOMPARE(lastConfigurationLoad(conf.dir.path())->description->deviceAddress, QStringLiteral("10.0.0.10"));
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
    QVERIFY(!lastConfigurationLoad(conf.dir.path()));
}

void TestLoadHistory::changesAreSeenAgainstTheLastConfigurationLoad()
{
    Configuration conf;
    const QString load =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 2, kMorning), {}));
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList());
    // A compile rewrites the banks: the project files decide.
    writeAll(conf.path(QStringLiteral("bin/bank2.bin")), "other");
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList());
    writeAll(conf.path(QStringLiteral("ParGen.xml")), "<ParGen><A>2</A></ParGen>");
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList{QStringLiteral("ParGen.xml")});
    writeAll(conf.path(QStringLiteral("ParGen.xml")), "<ParGen><A>1</A></ParGen>");
    QVERIFY(QFile::remove(conf.path(QStringLiteral("TLS_Known_Cert.xml"))));
    QCOMPARE(changedFiles(conf.dir.path(), load).value(), QStringList{QStringLiteral("TLS_Known_Cert.xml")});
}

void TestLoadHistory::restoreKeepsTheReplacedFiles()
{
    Configuration conf;
    const QString first =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}));
    writeAll(conf.path(QStringLiteral("ParGen.xml")), "<ParGen><A>2</A></ParGen>");
    QVERIFY(QFile::remove(conf.path(QStringLiteral("TLS_Known_Cert.xml"))));
    writeAll(conf.path(QStringLiteral("bin/bank1.bin")), "newer");

    const QString kept = recorded(restoreLoad(conf.dir.path(), first, kMorning.addSecs(3600), {}));
    QVERIFY(!kept.isEmpty());
    for (const char *file : kConfigurationFiles)
        QCOMPARE(readAll(conf.path(QLatin1String(file))), readAll(first + u'/' + QLatin1String(file)));
    QCOMPARE(readAll(kept + QStringLiteral("/ParGen.xml")), QByteArray("<ParGen><A>2</A></ParGen>"));
    QCOMPARE(readAll(kept + QStringLiteral("/bin/bank1.bin")), QByteArray("newer"));
    QVERIFY(!QFileInfo::exists(kept + QStringLiteral("/TLS_Known_Cert.xml")));

    const QList<Entry> loads = listLoads(conf.dir.path());
    QCOMPARE(loads.size(), 2);
    QCOMPARE(loads[1].description->kind, Kind::Kept);
    QCOMPARE(loads[1].description->restoredFrom, QFileInfo(first).fileName());
    // Kept files are no load: the device still holds the first.
    QCOMPARE(lastConfigurationLoad(conf.dir.path())->path, first);

    // Restoring the kept files brings back the missing certificate list as missing.
    QVERIFY(!recorded(restoreLoad(conf.dir.path(), kept, kMorning.addSecs(7200), {})).isEmpty());
    QVERIFY(!QFileInfo::exists(conf.path(QStringLiteral("TLS_Known_Cert.xml"))));
    QCOMPARE(readAll(conf.path(QStringLiteral("ParGen.xml"))), QByteArray("<ParGen><A>2</A></ParGen>"));
}

void TestLoadHistory::malformedDescriptionDoesNotHideTheOthers()
{
    Configuration conf;
    QVERIFY(!recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}))
                 .isEmpty());
    const QString broken = conf.path(QStringLiteral("history/2026-12-13T11-00-00Z"));
    QDir().mkpath(broken);
    writeAll(broken + QStringLiteral("/Load.xml"), "<Load><Kind>load</Kind><UTC>yesterday</UTC></Load>");
    QDir().mkpath(conf.path(QStringLiteral("history/2026-12-13T12-00-00Z/Load.xml"))); // a folder

    const QList<Entry> loads = listLoads(conf.dir.path());
    QCOMPARE(loads.size(), 3);
    QVERIFY(loads[0].description.ok());
    QVERIFY(loads[1].description.error().contains(QStringLiteral("UTC")));
    QVERIFY(loads[2].description.error().contains(QStringLiteral("folder")));
    QCOMPARE(lastConfigurationLoad(conf.dir.path())->path, loads[0].path);
    // A project folder without a history is an empty one.
    QTemporaryDir empty;
    QVERIFY(listLoads(empty.path()).isEmpty());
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
    QVERIFY(recordResult(load, run, {}).ok());
    run.run.exitCode = 0;
    QVERIFY(!recordResult(load, run, {}).ok());
    const std::optional<Result> result = listLoads(conf.dir.path()).at(0).result;
    QVERIFY(result);
    QCOMPARE(result->outcome, QStringLiteral("ended"));
    QCOMPARE(result->exitStatus, 3);
    QCOMPARE(result->detail, QStringLiteral("Bank 2 refused"));
}

void TestLoadHistory::deleteTakesOnlyALoadOfThisHistory()
{
    Configuration conf;
    const QString load =
        recorded(recordLoad(conf.dir.path(), loadTo(QStringLiteral("10.0.0.7"), 0, kMorning), {}));
    QVERIFY(!deleteLoad(conf.dir.path(), conf.dir.path()).ok());
    QVERIFY(!deleteLoad(conf.dir.path(), conf.path(QStringLiteral("bin"))).ok());
    QVERIFY(QFileInfo::exists(conf.path(QStringLiteral("bin/bank1.bin"))));
    QVERIFY(deleteLoad(conf.dir.path(), load).ok());
    QVERIFY(listLoads(conf.dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestLoadHistory)
#include "test_load_history.moc"
