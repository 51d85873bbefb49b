#include "common/safe_save.h"
#include "common/xml_file.h"
#include "expected_reason.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void replacesWholeFile();
    void failedSaveKeepsOldFile();
    void readOnlyFileIsRefused();
    void failingDeviceKeepsOldFile();
    void xmlKeepsLineBreaksInAttributes();
    void firstNodeIsRootEvenWhenDeclaration();
    void malformedXmlReportsReason();

private:
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

void TestSafeSave::replacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(common::saveFileSafely(path, "first version, longer"));
    QVERIFY(common::saveFileSafely(path, "second"));
    QCOMPARE(read(path), QByteArray("second"));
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
    common::setWriteFaultForTests(common::WriteFault{2, QStringLiteral("No space left on device")});
    QString reason;
    const bool saved = succeeded(common::saveFileSafely(path, "new and longer"), reason);
    common::setWriteFaultForTests(std::nullopt);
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

void TestSafeSave::firstNodeIsRootEvenWhenDeclaration()
{
    pugi::xml_document doc;
    QVERIFY(common::loadXmlText(doc, "<?xml version=\"1.0\"?><Par_Gen><A>1</A></Par_Gen>"));
    QVERIFY(!common::childElementText(common::documentRoot(doc), "A"));
    QVERIFY(common::loadXmlText(doc, "<!-- note --><Par_Gen><A>1</A></Par_Gen>"));
    QVERIFY(!common::childElementText(common::documentRoot(doc), "A"));
    QVERIFY(common::loadXmlText(doc, "<Par_Gen><A> </A><B></B></Par_Gen>"));
    QCOMPARE(common::childElementText(common::documentRoot(doc), "A"), QStringLiteral(" "));
    QCOMPARE(common::childElementText(common::documentRoot(doc), "B"), QString());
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
