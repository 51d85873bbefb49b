#include "bad_input.h"
#include "common/file_read.h"
#include "common/safe_save.h"
#include "common/xml_file.h"
#include "expected_reason.h"
#include "support/failing_device.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

class TestSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void replacesWholeFile();
    void keepsThePermissionsOfTheFileItReplaces();
    void failedSaveKeepsOldFile();
    void readOnlyFileIsRefused();
    void failingDeviceKeepsOldFile();
    void xmlKeepsLineBreaksInAttributes();
    void xmlKeepsCrLfInText();
    void rootIsTheFirstElement_data();
    void rootIsTheFirstElement();
    void malformedXmlReportsReason();
    void refusesToReplaceAnythingButARegularFile_data();
    void refusesToReplaceAnythingButARegularFile();
    void writesThroughLinkedFolders();
    void fullDiskGivesTheSystemReason();
    void readsOnlyRegularFilesWithinTheCap_data();
    void readsOnlyRegularFilesWithinTheCap();

private:
    static QByteArray read(const QString &path) { return test_support::readAll(path); }
};

void TestSafeSave::replacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(common::saveFileSafely(path, "first version, longer"));
    QVERIFY(common::saveFileSafely(path, "second"));
    QCOMPARE(read(path), QByteArray("second"));
}

void TestSafeSave::keepsThePermissionsOfTheFileItReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(common::saveFileSafely(path, "old"));
    const auto chosen = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, chosen));
    QVERIFY(common::saveFileSafely(path, "new"));
    QCOMPARE(read(path), QByteArray("new"));
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), chosen);
}

void TestSafeSave::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    QString reason;
    QVERIFY(!succeeded(common::saveFileSafely(dir.filePath(QStringLiteral("missing/a.txt")), "x"), reason));
    QVERIFY(!reason.isEmpty());
}

void TestSafeSave::readOnlyFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(common::saveFileSafely(path, "old"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    QString reason;
    QVERIFY(!succeeded(common::saveFileSafely(path, "new"), reason));
    QVERIFY(reason.contains(QStringLiteral("read-only")));
    QCOMPARE(read(path), QByteArray("old"));
}

void TestSafeSave::failingDeviceKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(common::saveFileSafely(path, "old"));
    QString reason;
    const bool saved = succeeded(
        common::saveFileSafely(path, "new and longer",
                               test_support::failingDevice(2, QStringLiteral("No space left on device"))),
        reason);
    QVERIFY(!saved);
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(read(path), QByteArray("old"));
    // The temporary beside the file is gone too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

void TestSafeSave::xmlKeepsLineBreaksInAttributes()
{
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("root").append_child("row");
    row.append_attribute("Certificate").set_value("line 1\r\nline 2\n\tend <&\">");
    row.append_child(pugi::node_pcdata);
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.001");
    const QByteArray xml = common::serializeXml(doc);
    QVERIFY(!xml.startsWith("<?xml"));
    QVERIFY(xml.endsWith("<!--SW_VERSION = 1.001-->"));

    pugi::xml_document back;
    QVERIFY(common::loadXmlText(back, xml));
    QCOMPARE(common::attributeText(common::documentRoot(back).first_child(), "Certificate"),
             QStringLiteral("line 1\r\nline 2\n\tend <&\">"));
}

void TestSafeSave::xmlKeepsCrLfInText()
{
    pugi::xml_document doc;
    doc.append_child("root").append_child("Key").text().set("-----BEGIN-----\r\nMIIB\r\n-----END-----\r\n");
    const QByteArray xml = common::serializeXml(doc);
    QVERIFY(!xml.contains('\r'));
    pugi::xml_document back;
    QVERIFY(common::loadXmlText(back, xml));
    QCOMPARE(common::childElementText(common::documentRoot(back), "Key").value_or(QString()),
             QStringLiteral("-----BEGIN-----\r\nMIIB\r\n-----END-----\r\n"));
}

void TestSafeSave::rootIsTheFirstElement_data()
{
    QTest::addColumn<QByteArray>("prolog");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    QTest::newRow("comment") << QByteArray("<!-- edited by hand -->");
    QTest::newRow("processing instruction") << QByteArray("<?xml-stylesheet href=\"a.xsl\"?>");
    QTest::newRow("document type") << QByteArray("<!DOCTYPE Par_Gen>");
    QTest::newRow("all of them") << QByteArray(
        "<?xml version=\"1.0\"?><!-- c --><?pi x?><!DOCTYPE Par_Gen>\n");
}

void TestSafeSave::rootIsTheFirstElement()
{
    QFETCH(QByteArray, prolog);
    pugi::xml_document doc;
    QVERIFY(common::loadXmlText(doc, prolog + "<Par_Gen><A> </A><B></B></Par_Gen><!--SW_VERSION = 1.001-->"));
    QCOMPARE(QLatin1String(common::documentRoot(doc).name()), QLatin1String("Par_Gen"));
    QCOMPARE(common::childElementText(common::documentRoot(doc), "A"), QStringLiteral(" "));
    QCOMPARE(common::childElementText(common::documentRoot(doc), "B"), QString());
    // A document without any element is malformed.
    QString reason;
    QVERIFY(!succeeded(common::loadXmlText(doc, prolog + "<!-- no element -->"), reason));
    QVERIFY(!reason.isEmpty());
}

void TestSafeSave::refusesToReplaceAnythingButARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("link to a file inside") << "link inside"
                                           << "symbolic link";
    QTest::newRow("link to a file outside") << "link outside"
                                            << "symbolic link";
    QTest::newRow("link to a folder") << "link folder"
                                      << "symbolic link";
    QTest::newRow("dangling link") << "link dangling"
                                   << "symbolic link";
    QTest::newRow("named pipe") << "fifo"
                                << "named pipe";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("device") << "device"
                            << "device";
}

void TestSafeSave::refusesToReplaceAnythingButARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir inside;
    QTemporaryDir outside;
    QVERIFY(test_support::writeAll(inside.filePath(QStringLiteral("other.txt")), "inside"));
    QVERIFY(test_support::writeAll(outside.filePath(QStringLiteral("victim.txt")), "outside"));
    QString target = inside.filePath(QStringLiteral("a.txt"));
    if (kind == QLatin1String("link inside"))
        QVERIFY(bad_input::makeLink(inside.filePath(QStringLiteral("other.txt")), target));
    else if (kind == QLatin1String("link outside"))
        QVERIFY(bad_input::makeLink(outside.filePath(QStringLiteral("victim.txt")), target));
    else if (kind == QLatin1String("link folder"))
        QVERIFY(bad_input::makeLink(outside.path(), target));
    else if (kind == QLatin1String("link dangling"))
        QVERIFY(bad_input::makeLink(outside.filePath(QStringLiteral("new.txt")), target));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(bad_input::makeFifo(target));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(inside.path()).mkdir(QStringLiteral("a.txt")));
    else
        target = QStringLiteral("/dev/null");
    const auto insideBefore = bad_input::snapshot(inside.path());
    const auto outsideBefore = bad_input::snapshot(outside.path());
    QString reason;
    QVERIFY(!succeeded(common::saveFileSafely(target, "bank bytes"), reason));
    QVERIFY2(reason.contains(said), qPrintable(reason));
    QCOMPARE(bad_input::snapshot(inside.path()), insideBefore);
    QCOMPARE(bad_input::snapshot(outside.path()), outsideBefore);
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists() &&
            !QFileInfo(QStringLiteral("/dev/null")).isFile());
}

void TestSafeSave::writesThroughLinkedFolders()
{
    // A PROJECTS folder on another disk, reached by a link, is usual.
    QTemporaryDir inside;
    QTemporaryDir outside;
    QVERIFY(bad_input::makeLink(outside.path(), inside.filePath(QStringLiteral("PROJECTS"))));
    const QString path = inside.filePath(QStringLiteral("PROJECTS/a.txt"));
    QVERIFY(common::saveFileSafely(path, "old"));
    QVERIFY(common::saveFileSafely(path, "new"));
    QCOMPARE(read(outside.filePath(QStringLiteral("a.txt"))), QByteArray("new"));
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

void TestSafeSave::fullDiskGivesTheSystemReason()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(common::saveFileSafely(path, "old"));
    QString reason;
    const bool saved = succeeded(
        common::saveFileSafely(path, "new", test_support::failingDevice(1, common::systemReason(ENOSPC))),
        reason);
    QVERIFY(!saved);
    QCOMPARE(reason, QStringLiteral("No space left on device"));
    QCOMPARE(read(path), QByteArray("old"));
    QCOMPARE(common::systemReason(EROFS), QStringLiteral("Read-only file system"));
}

void TestSafeSave::readsOnlyRegularFilesWithinTheCap_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("said");
    constexpr qint64 cap = 1000;
    QTest::newRow("at the cap") << "file" << cap << true << "";
    QTest::newRow("one byte over the cap") << "file" << cap + 1 << false << "1001 bytes, more than the 1000";
    QTest::newRow("empty") << "file" << qint64(0) << true << "";
    QTest::newRow("link to a file") << "link" << qint64(10) << true << "";
    QTest::newRow("named pipe") << "fifo" << qint64(0) << false << "named pipe";
    QTest::newRow("link to a named pipe") << "link fifo" << qint64(0) << false << "named pipe";
    QTest::newRow("device") << "/dev/zero" << qint64(0) << false << "device";
    QTest::newRow("link to a device") << "link /dev/zero" << qint64(0) << false << "device";
    QTest::newRow("folder") << "folder" << qint64(0) << false << "folder";
    QTest::newRow("missing") << "missing" << qint64(0) << false << "No such file";
}

void TestSafeSave::readsOnlyRegularFilesWithinTheCap()
{
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(bad_input::writeSized(plain, size));
    QVERIFY(bad_input::makeFifo(fifo));
    QString path = plain;
    if (kind == QLatin1String("link"))
        QVERIFY(bad_input::makeLink(plain, path = dir.filePath(QStringLiteral("link"))));
    else if (kind == QLatin1String("fifo"))
        path = fifo;
    else if (kind == QLatin1String("link fifo"))
        QVERIFY(bad_input::makeLink(fifo, path = dir.filePath(QStringLiteral("link"))));
    else if (kind == QLatin1String("/dev/zero"))
        path = kind;
    else if (kind == QLatin1String("link /dev/zero"))
        QVERIFY(
            bad_input::makeLink(QStringLiteral("/dev/zero"), path = dir.filePath(QStringLiteral("link"))));
    else if (kind == QLatin1String("folder"))
        path = dir.path();
    else if (kind == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("none"));
    // A pipe is refused at once: were it opened, this would wait for a writer for ever.
    const common::Expected<QByteArray> content = common::readRegularFile(path, 1000);
    QCOMPARE(content.ok(), read);
    if (read)
        QCOMPARE(content->size(), size);
    else
        QVERIFY2(content.error().contains(said), qPrintable(content.error()));
}

void TestSafeSave::malformedXmlReportsReason()
{
    pugi::xml_document doc;
    QString reason;
    QVERIFY(!succeeded(common::loadXmlText(doc, "<a><b></a>"), reason));
    QVERIFY(reason.contains(QStringLiteral("offset")));
}

QTEST_GUILESS_MAIN(TestSafeSave)
#include "test_safe_save.moc"
