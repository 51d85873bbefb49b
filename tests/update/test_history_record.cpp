// The record of each history entry's files (size and SHA-256) and its check against the files.
#include "support/test_files.h"
#include "update/history_record.h"
#include "update/load_history.h"
#include "update/updater_run.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace update::history;
using namespace Qt::StringLiterals;
using test_support::readAll;
using test_support::writeAll;

namespace {

const QDateTime kMorning(QDate(2026, 12, 13), QTime(10, 42, 5), Qt::UTC);

// A configuration with its project files and banks, and one load of it in the history.
struct LoadedConfiguration
{
    QTemporaryDir dir;
    QString load;

    QString path(const QString &relative) const { return dir.filePath(relative); }

    LoadedConfiguration()
    {
        QDir(dir.path()).mkpath(u"bin"_s);
        writeAll(path(u"ParGen.xml"_s), "<ParGen><A>1</A></ParGen>");
        writeAll(path(u"IEC61850_Variables.xml"_s), "<Variables/>");
        writeAll(path(u"TLS_Known_Cert.xml"_s), "<Certificates/>");
        writeAll(path(u"bin/bank1.bin"_s), QByteArray(2048, '\x01'));
        writeAll(path(u"bin/bank2.bin"_s), QByteArray(4096, '\x02'));
        const std::variant<QString, WriteFailure> written = recordLoad(
            dir.path(), LoadRequest{u"10.0.0.7"_s, 0, true, {}, QByteArray("<Ethernet_Update/>"), kMorning});
        if (const auto *folder = std::get_if<QString>(&written))
            load = *folder;
    }

    Verification verify() const
    {
        const QList<Entry> entries = listLoads(dir.path());
        const bool recordWritten = !entries.isEmpty() && entries.first().description.ok() &&
                                   entries.first().description->filesRecorded;
        return verifyEntry(load, recordWritten);
    }
};

void flipOneByte(const QString &path, qsizetype at)
{
    QByteArray bytes = readAll(path);
    bytes[at] = char(bytes.at(at) ^ 0x01);
    QVERIFY(writeAll(path, bytes));
}

// A change made to an entry's folder after it was written.
using Change = std::function<void(const QString &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestHistoryRecord : public QObject
{
    Q_OBJECT

private slots:
    void recordListsEveryFileTheEntryKeeps();
    void laterChangesAreNamed_data();
    void laterChangesAreNamed();
    void resultExtendsTheRecordOnce();
    void entryFromBeforeIsNotRecordedNeverChanged();
    void recordLeavingTheEntryIsUnreadable_data();
    void recordLeavingTheEntryIsUnreadable();
};

void TestHistoryRecord::recordListsEveryFileTheEntryKeeps()
{
    const LoadedConfiguration conf;
    QVERIFY(!conf.load.isEmpty());
    const common::Expected<QList<RecordedFile>> record =
        parseRecord(readAll(conf.load + u'/' + QLatin1String(kRecordFile)));
    QVERIFY2(record.ok(), qPrintable(record.error()));
    QStringList paths;
    for (const RecordedFile &file : *record)
        paths << file.path;
    paths.sort();
    QCOMPARE(paths,
             (QStringList{u"Ethernet_Update.xml"_s, u"IEC61850_Variables.xml"_s, u"Load.xml"_s,
                          u"ParGen.xml"_s, u"TLS_Known_Cert.xml"_s, u"bin/bank1.bin"_s, u"bin/bank2.bin"_s}));
    // The sum is the file's, as sha256sum gives it.
    const auto bank1 = std::find_if(record->begin(), record->end(),
                                    [](const RecordedFile &file) { return file.path == u"bin/bank1.bin"; });
    QCOMPARE(bank1->size, 2048);
    QCOMPARE(bank1->sha256,
             QCryptographicHash::hash(QByteArray(2048, '\x01'), QCryptographicHash::Sha256).toHex());
    QCOMPARE(conf.verify().state, Verification::State::Unchanged);
    QVERIFY(!conf.verify().altered());
}

void TestHistoryRecord::laterChangesAreNamed_data()
{
    QTest::addColumn<Change>("change"); // given the entry's folder
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");

    QTest::newRow("one byte of a bank")
        << Change([](const QString &entry) { flipOneByte(entry + u"/bin/bank2.bin"_s, 1000); })
        << QStringList{u"bin/bank2.bin"_s} << QStringList() << QStringList();
    QTest::newRow("same size, other bytes of the description") << Change([](const QString &entry) {
        QByteArray bytes = readAll(entry + u"/Load.xml"_s);
        bytes.replace("10.0.0.7", "10.0.0.8");
        QVERIFY(writeAll(entry + u"/Load.xml"_s, bytes));
    }) << QStringList{u"Load.xml"_s} << QStringList() << QStringList();
    QTest::newRow("a file grown") << Change([](const QString &entry) {
        QVERIFY(writeAll(entry + u"/ParGen.xml"_s, "<ParGen><A>1</A></ParGen>\n"));
    }) << QStringList{u"ParGen.xml"_s}
                                  << QStringList() << QStringList();
    QTest::newRow("a file added") << Change([](const QString &entry) {
        QVERIFY(writeAll(entry + u"/bin/notes.txt"_s, "by hand"));
    }) << QStringList() << QStringList{u"bin/notes.txt"_s}
                                  << QStringList();
    QTest::newRow("a file removed") << Change([](const QString &entry) {
        QVERIFY(QFile::remove(entry + u"/TLS_Known_Cert.xml"_s));
    }) << QStringList() << QStringList()
                                    << QStringList{u"TLS_Known_Cert.xml"_s};
    QTest::newRow("a file replaced by a link to it") << Change([](const QString &entry) {
        QVERIFY(QFile::rename(entry + u"/ParGen.xml"_s, entry + u"/ParGen.old"_s));
        QVERIFY(QFile::link(entry + u"/ParGen.old"_s, entry + u"/ParGen.xml"_s));
    }) << QStringList{u"ParGen.xml"_s} << QStringList{u"ParGen.old"_s}
                                                     << QStringList();
    QTest::newRow("the record removed")
        << Change([](const QString &entry) { QVERIFY(QFile::remove(entry + u"/Files.xml"_s)); })
        << QStringList() << QStringList() << QStringList{u"Files.xml"_s};
}

void TestHistoryRecord::laterChangesAreNamed()
{
    QFETCH(Change, change);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    const LoadedConfiguration conf;
    QVERIFY(!conf.load.isEmpty());
    change(conf.load);
    const Verification verification = conf.verify();
    QCOMPARE(verification.state, Verification::State::Changed);
    QVERIFY(verification.altered());
    QCOMPARE(verification.changed, changed);
    QCOMPARE(verification.added, added);
    QCOMPARE(verification.removed, removed);
}

// The updater's result, added after the entry, is recorded; a change to it afterwards is seen.
void TestHistoryRecord::resultExtendsTheRecordOnce()
{
    const LoadedConfiguration conf;
    update::UpdaterRun run;
    run.run.outcome = program_starter::Outcome::Ended;
    run.run.exitCode = 3;
    QVERIFY(recordResult(conf.load, run, {}).ok());
    QCOMPARE(conf.verify().state, Verification::State::Unchanged);
    const QByteArray record = readAll(conf.load + u"/Files.xml"_s);
    QCOMPARE(record.count("Path=\"Result.xml\""), 1);
    // Extending again changes nothing: the first sum stays.
    QVERIFY(extendRecord(conf.load, u"Result.xml"_s, "other", {}).ok());
    QCOMPARE(readAll(conf.load + u"/Files.xml"_s), record);

    QByteArray result = readAll(conf.load + u"/Result.xml"_s);
    result.replace("<Exit_Status>3<", "<Exit_Status>0<");
    QVERIFY(writeAll(conf.load + u"/Result.xml"_s, result));
    QCOMPARE(conf.verify().changed, QStringList{u"Result.xml"_s});
}

// An entry written before the records has neither a record nor the description's word of one: it is
// "not recorded", whatever was done to its files, and a result added later does not start a record.
void TestHistoryRecord::entryFromBeforeIsNotRecordedNeverChanged()
{
    const LoadedConfiguration conf;
    QVERIFY(QFile::remove(conf.load + u"/Files.xml"_s));
    QByteArray description = readAll(conf.load + u"/Load.xml"_s);
    QVERIFY(description.contains("<Files_Record>"));
    description.replace("<Files_Record>Files.xml</Files_Record>", "");
    QVERIFY(writeAll(conf.load + u"/Load.xml"_s, description));
    QVERIFY(!listLoads(conf.dir.path()).first().description->filesRecorded);
    flipOneByte(conf.load + u"/bin/bank1.bin"_s, 7);
    QVERIFY(writeAll(conf.load + u"/extra.txt"_s, "x"));

    update::UpdaterRun run;
    run.run.outcome = program_starter::Outcome::StillRunning;
    QVERIFY(recordResult(conf.load, run, {}).ok());
    QVERIFY(!QFileInfo::exists(conf.load + u"/Files.xml"_s));
    const Verification verification = conf.verify();
    QCOMPARE(verification.state, Verification::State::NotRecorded);
    QVERIFY(!verification.altered());
}

void TestHistoryRecord::recordLeavingTheEntryIsUnreadable_data()
{
    QTest::addColumn<QByteArray>("record");
    const QByteArray sum(64, 'a');
    QTest::newRow("a folder above") << "<Files><File Path=\"../ParGen.xml\" Size=\"1\" SHA256=\"" + sum +
                                           "\"/></Files>";
    QTest::newRow("an absolute path")
        << "<Files><File Path=\"/etc/passwd\" Size=\"1\" SHA256=\"" + sum + "\"/></Files>";
    QTest::newRow("twice") << "<Files><File Path=\"a\" Size=\"1\" SHA256=\"" + sum +
                                  "\"/><File Path=\"a\" Size=\"1\" SHA256=\"" + sum + "\"/></Files>";
    QTest::newRow("no sum") << QByteArray("<Files><File Path=\"a\" Size=\"1\"/></Files>");
    QTest::newRow("not XML") << QByteArray("<Files><File");
}

void TestHistoryRecord::recordLeavingTheEntryIsUnreadable()
{
    QFETCH(QByteArray, record);
    const LoadedConfiguration conf;
    QVERIFY(writeAll(conf.load + u"/Files.xml"_s, record));
    const Verification verification = conf.verify();
    QCOMPARE(verification.state, Verification::State::Unreadable);
    QVERIFY(verification.altered());
    QVERIFY(!verification.reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestHistoryRecord)
#include "test_history_record.moc"
