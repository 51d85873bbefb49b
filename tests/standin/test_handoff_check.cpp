#include "app/workspace.h"
#include "bad_input.h"
#include "expected_reason.h"
#include "standin/handoff_check.h"
#include "update/handoff_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
    void prologBeforeTheRootIsSkipped_data();
    void prologBeforeTheRootIsSkipped();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void standInNeverLeavesAStaleVerdict();

private:
    void writeFile(const QString &path, const QByteArray &content);
    static QByteArray sealedBank();

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
};

QByteArray TestHandoffCheck::sealedBank()
{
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
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestHandoffCheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace();
    m_workspace.setProgramDir(m_dir->path());
    m_workspace.Conf_Dir = m_workspace.Projects_Dir + QStringLiteral("/Plant");
    QDir().mkpath(m_workspace.Conf_Dir + QStringLiteral("/bin"));
    QDir().mkpath(m_workspace.Master_Dir);
    writeFile(m_workspace.Conf_Dir + QStringLiteral("/bin/bank1.bin"), sealedBank());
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
    QVERIFY(xml.contains(find.toUtf8()));
    xml.replace(find.toUtf8(), replace.toUtf8());
    writeFile(update::handoffFilePath(m_workspace.Program_Dir), xml);
    const standin::HandoffCheck check =
        standin::checkHandoffFile(update::handoffFilePath(m_workspace.Program_Dir));
    QVERIFY(!check.sound);
    QVERIFY2(check.reason.contains(reason), qPrintable(check.reason));
}

void TestHandoffCheck::prologBeforeTheRootIsSkipped_data()
{
    QTest::addColumn<QByteArray>("prolog");
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    QTest::newRow("comment") << QByteArray("<!-- written by hand -->");
    QTest::newRow("processing instruction") << QByteArray("<?xml-stylesheet href=\"a.xsl\"?>");
    QTest::newRow("document type") << QByteArray("<!DOCTYPE Ethernet_Update>");
}

void TestHandoffCheck::prologBeforeTheRootIsSkipped()
{
    QFETCH(QByteArray, prolog);
    const QByteArray xml = update::Compile_XML_Parameter_New_Boot(
        update::HandoffFiles::of(m_workspace.Master_Dir, m_workspace.Conf_Dir),
        {QStringLiteral("127.0.0.1"), 0, false});
    writeFile(update::handoffFilePath(m_workspace.Program_Dir), prolog + xml);
    const standin::HandoffCheck check =
        standin::checkHandoffFile(update::handoffFilePath(m_workspace.Program_Dir));
    QVERIFY2(check.sound, qPrintable(check.reason));
    QCOMPARE(check.operations.size(), 3);
}

void TestHandoffCheck::unusableFilesAreRefused_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("reason");
    QTest::newRow("firmware is a named pipe") << "Sim5183.sim"
                                              << "pipe.sim"
                                              << "named pipe";
    QTest::newRow("firmware links to /dev/zero") << "Sim5183.sim"
                                                 << "zero.sim"
                                                 << "device";
    QTest::newRow("firmware one byte over the cap") << "Sim5183.sim"
                                                    << "huge.sim"
                                                    << "67108865 bytes, more than the 67108864";
    QTest::newRow("bank 2 one byte over the cap") << "bank2.bin"
                                                  << "huge.bin"
                                                  << "524289 bytes, more than the 524288";
    QTest::newRow("bank 1 is a named pipe") << "bank1.bin"
                                            << "pipe.bin"
                                            << "named pipe";
}

void TestHandoffCheck::unusableFilesAreRefused()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, reason);
    QVERIFY(bad_input::makeFifo(m_workspace.Master_Dir + QStringLiteral("/pipe.sim")));
    QVERIFY(bad_input::makeFifo(m_workspace.Conf_Dir + QStringLiteral("/bin/pipe.bin")));
    QVERIFY(bad_input::makeLink(QStringLiteral("/dev/zero"),
                                m_workspace.Master_Dir + QStringLiteral("/zero.sim")));
    QVERIFY(
        bad_input::writeSized(m_workspace.Master_Dir + QStringLiteral("/huge.sim"), 64 * 1024 * 1024 + 1));
    QVERIFY(bad_input::writeSized(m_workspace.Conf_Dir + QStringLiteral("/bin/huge.bin"), 524289));
    QByteArray xml = update::Compile_XML_Parameter_New_Boot(
        update::HandoffFiles::of(m_workspace.Master_Dir, m_workspace.Conf_Dir),
        {QStringLiteral("127.0.0.1"), 0, false});
    QVERIFY(xml.contains(find.toUtf8()));
    xml.replace(find.toUtf8(), replace.toUtf8());
    writeFile(update::handoffFilePath(m_workspace.Program_Dir), xml);
    const standin::HandoffCheck check =
        standin::checkHandoffFile(update::handoffFilePath(m_workspace.Program_Dir));
    QVERIFY(!check.sound);
    QVERIFY2(check.reason.contains(replace) && check.reason.contains(reason), qPrintable(check.reason));
}

void TestHandoffCheck::standInNeverLeavesAStaleVerdict()
{
    // The stand-in runs from a folder of its own, beside a hand-off whose firmware is a device.
    const QString standIn = m_workspace.Program_Dir + QStringLiteral("/Ethernet_Update");
    QVERIFY(QFile::copy(QStringLiteral(CX_STANDIN_EXECUTABLE), standIn));
    QVERIFY(bad_input::makeLink(QStringLiteral("/dev/zero"),
                                m_workspace.Master_Dir + QStringLiteral("/zero.sim")));
    QByteArray xml = update::Compile_XML_Parameter_New_Boot(
        update::HandoffFiles::of(m_workspace.Master_Dir, m_workspace.Conf_Dir),
        {QStringLiteral("127.0.0.1"), 0, false});
    xml.replace("Sim5183.sim", "zero.sim");
    writeFile(update::handoffFilePath(m_workspace.Program_Dir), xml);
    const QString log = m_workspace.Program_Dir + QStringLiteral("/Ethernet_Update.log");
    writeFile(log, "OK\n");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CX5183_STANDIN_CLOSE_AFTER_MS"), QStringLiteral("10"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(standIn, {});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QByteArray verdict = bad_input::read(log);
    QVERIFY2(verdict.startsWith("REFUSED: ") && verdict.contains("device"), verdict.constData());
}

QTEST_GUILESS_MAIN(TestHandoffCheck)
#include "test_handoff_check.moc"
