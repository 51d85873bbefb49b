/*
 * Tests that checkHandoffFile accepts a handoff file written by writeHandoffFile and names each
 * fault planted in one. Each test starts from fresh fixtures in a temporary program folder. The
 * sound test checks the operations read back. The data-driven test edits the XML text that
 * Compile_XML_Parameter_New_Boot produces, writes it where handoffFilePath points, and expects the
 * named reason as a substring.
 */
#include "app/workspace.h"
#include "expected_reason.h"
#include "standin/handoff_check.h"
#include "update/handoff_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

class TestHandoffCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void soundHandoffIsAccepted();
    void faultsAreNamed_data();
    void faultsAreNamed();

private:
    void writeFile(const QString &path, const QByteArray &content);
    static QByteArray sealedBank();

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
};

QByteArray TestHandoffCheck::sealedBank()
{
    // A bank fixture of the 2048 bytes the check wants for bank 1. Only bytes 0 and 5 are nonzero,
    // and the last four bytes hold their sum, 0x90 + 7 = 0x97, little-endian: the seal that
    // soundHandoffIsAccepted needs accepted.
    QByteArray bank(2048, '\0');
    bank[0] = char(0x90);
    bank[5] = 7;
    quint32 sum = 0x90 + 7;
    qToLittleEndian<quint32>(sum, bank.data() + 2044);
    return bank;
}

void TestHandoffCheck::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // QVERIFY returns only from this helper, so the test is marked failed but its caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestHandoffCheck::init()
{
    // QTest runs init before each test function, so every test gets a new temporary folder and a
    // reset workspace; the previous folder goes when its QTemporaryDir is replaced.
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace();
    m_workspace.setProgramDir(m_dir->path());
    m_workspace.Conf_Dir = m_workspace.Projects_Dir + QStringLiteral("/Plant");
    QDir().mkpath(m_workspace.Conf_Dir + QStringLiteral("/bin"));
    QDir().mkpath(m_workspace.Master_Dir);
    writeFile(m_workspace.Conf_Dir + QStringLiteral("/bin/bank1.bin"), sealedBank());
    // The other tests depend on these sizes: bank2.bin's 1079 bytes and the .sim file's 300 are
    // the expected fileSize values, and unsealed.bin has the right 2048 bytes but fails the
    // checksum.
    writeFile(m_workspace.Conf_Dir + QStringLiteral("/bin/bank2.bin"), QByteArray(1079, '\0'));
    writeFile(m_workspace.Master_Dir + QStringLiteral("/Sim5183.sim"), QByteArray(300, 'f'));
    writeFile(m_workspace.Conf_Dir + QStringLiteral("/bin/unsealed.bin"), QByteArray(2048, '\1'));
}

void TestHandoffCheck::soundHandoffIsAccepted()
{
    QString reason;
    QVERIFY(succeeded(
        update::writeHandoffFile(m_workspace.Program_Dir,
                                 update::HandoffFiles::of(m_workspace.Master_Dir, m_workspace.Conf_Dir),
                                 {QStringLiteral("127.0.0.1"), 0, false}),
        reason));
    const standin::HandoffCheck check =
        standin::checkHandoffFile(update::handoffFilePath(m_workspace.Program_Dir));
    QVERIFY2(check.sound, qPrintable(check.reason));
    QCOMPARE(check.deviceAddress, QStringLiteral("127.0.0.1"));
    // The operations come in this order: the .sim file at 0x8000, bank1.bin at 0x07000 and
    // bank2.bin at 0x80000, each matched by its fixture's size.
    QCOMPARE(check.operations.size(), 3);
    QCOMPARE(check.operations[0].startAddress, 0x8000u);
    QCOMPARE(check.operations[0].fileSize, 300);
    QCOMPARE(check.operations[1].startAddress, 0x07000u);
    QCOMPARE(check.operations[1].fileSize, 2048);
    QCOMPARE(check.operations[2].startAddress, 0x80000u);
    QCOMPARE(check.operations[2].fileSize, 1079);
    QVERIFY(!check.operations[2].readBack);
}

void TestHandoffCheck::faultsAreNamed_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("reason");

    // Each row gives text of the generated XML, its replacement (empty to delete it) and part of
    // the reason the check must give; the bank 1 rows swap in a fixture that exists but is wrong
    // in size or seal.
    QTest::newRow("element missing") << "<Boot_Port>2008</Boot_Port>"
                                     << ""
                                     << "element Boot_Port missing";
    QTest::newRow("out of order") << "<Version>1000</Version><Title>Calvane - CX5183 Ethernet Update</Title>"
                                  << "<Title>Calvane - CX5183 Ethernet Update</Title><Version>1000</Version>"
                                  << "element Version missing or out of order";
    QTest::newRow("bad address") << "<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"
                                 << "<IP_Address_Dev>127.0.0</IP_Address_Dev>"
                                 << "device address \"127.0.0\"";
    QTest::newRow("missing file") << "bank2.bin"
                                  << "bank3.bin"
                                  << "bank3.bin cannot be read";
    QTest::newRow("operation element missing") << "<Ope_Memory_Type>0</Ope_Memory_Type>"
                                               << ""
                                               << "operation 1: element Ope_Memory_Type missing";
    QTest::newRow("start address") << "<Ope_Start_Address>0x80000</Ope_Start_Address>"
                                   << "<Ope_Start_Address>far</Ope_Start_Address>"
                                   << "start address \"far\"";
    QTest::newRow("bank 1 wrong size") << "bank1.bin"
                                       << "bank2.bin"
                                       << "holds 1079 bytes, not 2048";
    QTest::newRow("bank 1 checksum") << "bank1.bin"
                                     << "unsealed.bin"
                                     << "checksum does not match";
    QTest::newRow("not well-formed") << "</Ethernet_Update>"
                                     << ""
                                     << "cannot be read";
}

void TestHandoffCheck::faultsAreNamed()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, reason);
    QByteArray xml = update::Compile_XML_Parameter_New_Boot(
        update::HandoffFiles::of(m_workspace.Master_Dir, m_workspace.Conf_Dir),
        {QStringLiteral("127.0.0.1"), 2, true});
    // A row whose text no longer occurs in the generated XML fails here instead of checking an
    // unchanged, sound file; replace then changes every occurrence.
    QVERIFY(xml.contains(find.toUtf8()));
    xml.replace(find.toUtf8(), replace.toUtf8());
    writeFile(update::handoffFilePath(m_workspace.Program_Dir), xml);
    const standin::HandoffCheck check =
        standin::checkHandoffFile(update::handoffFilePath(m_workspace.Program_Dir));
    QVERIFY(!check.sound);
    // Only a substring of the reason is required, so the row texts can stay short.
    QVERIFY2(check.reason.contains(reason), qPrintable(check.reason));
}

QTEST_GUILESS_MAIN(TestHandoffCheck)
#include "test_handoff_check.moc"
