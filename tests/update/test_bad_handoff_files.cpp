// The hand-off check on the bad-input corpus, and the hand-off file written into a program folder that
// cannot take it: no crash, a reason naming the file, and the previous file intact.
#include "app/workspace.h"
#include "bad_input.h"
#include "expected_reason.h"
#include "standin/handoff_check.h"
#include "support/failing_device.h"
#include "support/test_files.h"
#include "support/unprivileged_run.h"
#include "update/handoff_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestBadHandoffFiles : public QObject
{
    Q_OBJECT

private slots:
    void malformedFileIsNotSound_data();
    void malformedFileIsNotSound();
    void lenientFileIsNotSound_data();
    void lenientFileIsNotSound();
    void oddFileIsNotSound_data();
    void oddFileIsNotSound();
    void handoffThatCannotBeWritten_data();
    void handoffThatCannotBeWritten();
};

void TestBadHandoffFiles::malformedFileIsNotSound_data()
{
    QTest::addColumn<QString>("name");
    bad_input::addMalformedXmlRows();
}

void TestBadHandoffFiles::malformedFileIsNotSound()
{
    QFETCH(QString, name);
    const QString file = bad_input::path(name);
    const standin::HandoffCheck check = standin::checkHandoffFile(file);
    QVERIFY(!check.sound);
    const QString start = file + u" cannot be read: "_s;
    QVERIFY2(check.reason.startsWith(start) && check.reason.size() > start.size(), qPrintable(check.reason));
    QVERIFY(check.operations.isEmpty());
}

void TestBadHandoffFiles::lenientFileIsNotSound_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : bad_input::kLenientXml)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestBadHandoffFiles::lenientFileIsNotSound()
{
    QFETCH(QString, name);
    const standin::HandoffCheck check = standin::checkHandoffFile(bad_input::path(name));
    QVERIFY(!check.sound);
    QCOMPARE(check.reason, u"the root element is not Ethernet_Update"_s);
}

void TestBadHandoffFiles::oddFileIsNotSound_data()
{
    QTest::addColumn<QByteArray>("head"); // put before a sound hand-off file
    QTest::addColumn<QString>("reasonStart");
    // A declaration or comment before the root is skipped (test_handoff_check); a file over the cap
    // is refused unread, naming its size and the cap.
    QTest::newRow("one byte over the cap")
        << QByteArray("(huge)") << u"16777217 bytes, more than the 16777216"_s;
}

void TestBadHandoffFiles::oddFileIsNotSound()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, reasonStart);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Ethernet_Update.xml"_s);
    if (head == "(huge)")
        QVERIFY(bad_input::writeHugeXml(file, "Root"));
    else
        QVERIFY(test_support::writeAll(
            file,
            head + bad_input::read(QStringLiteral(CX_TEST_DATA_DIR "/update/handoff_option2_readback.xml"))));
    const standin::HandoffCheck check = standin::checkHandoffFile(file);
    QVERIFY(!check.sound);
    QVERIFY2(check.reason.contains(reasonStart), qPrintable(check.reason));
}

void TestBadHandoffFiles::handoffThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    // Even as root, as CI runs: a file without any write bit is refused by the safe save, and a regular file
    // standing where the program folder should be cannot hold the hand-off file. A folder without write
    // permission stops only other users, so as root that row runs in a child process as the user nobody.
    QTest::newRow("read-only hand-off file") << "read-only file";
    QTest::newRow("program folder is a file") << "folder is a file";
    QTest::newRow("hand-off file is a folder") << "file is a folder";
    QTest::newRow("read-only program folder") << "read-only folder";
    QTest::newRow("disk full while writing") << "device full";
}

void TestBadHandoffFiles::handoffThatCannotBeWritten()
{
    QFETCH(QString, fault);
    if (fault == u"read-only folder" && test_support::ranAsUnprivilegedChild())
        return;
    QTemporaryDir dir;
    const QByteArray previous = "<Ethernet_Update/>";
    Workspace workspace;
    workspace.setProgramDir(dir.path());
    QString standing; // what stands where the save goes and must stay as it was
    common::SaveDevice device;
    if (fault == u"read-only file") {
        standing = update::handoffFilePath(workspace.Program_Dir);
        QVERIFY(test_support::writeAll(standing, previous));
        QVERIFY(QFile::setPermissions(standing, QFile::ReadOwner));
    } else if (fault == u"folder is a file") {
        standing = dir.filePath(u"program"_s);
        QVERIFY(test_support::writeAll(standing, previous));
        workspace.setProgramDir(standing);
    } else if (fault == u"file is a folder") {
        QVERIFY(QDir().mkdir(update::handoffFilePath(workspace.Program_Dir)));
        standing = update::handoffFilePath(workspace.Program_Dir) + u"/inside"_s;
        QVERIFY(test_support::writeAll(standing, previous));
    } else if (fault == u"device full") {
        standing = update::handoffFilePath(workspace.Program_Dir);
        QVERIFY(test_support::writeAll(standing, previous));
        device = test_support::failingDevice(8, QStringLiteral("No space left on device"));
    } else {
        standing = update::handoffFilePath(workspace.Program_Dir);
        QVERIFY(test_support::writeAll(standing, previous));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    QString reason;
    const bool written =
        succeeded(update::writeHandoffFile(workspace.Program_Dir,
                                           update::HandoffFiles::of(workspace.Master_Dir, workspace.Conf_Dir),
                                           {u"192.168.2.205"_s, 0, true}, device),
                  reason);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY(!reason.isEmpty());
    if (fault == u"read-only folder")
        QCOMPARE(reason, u"Permission denied"_s);
    QCOMPARE(bad_input::read(standing), previous);
    QFile::setPermissions(standing, QFile::ReadOwner | QFile::WriteOwner);
}

QTEST_GUILESS_MAIN(TestBadHandoffFiles)
#include "test_bad_handoff_files.moc"
