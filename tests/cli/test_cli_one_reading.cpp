#include "cli/cli_runner.h"
#include "compiler/compiler_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace compiler_test;

// What check says of a configuration, what compile does with it and what dump shows of the bank agree:
// a project that passes reaches the device exactly as typed, and one the compile would cut, change or
// compile unchecked is refused by both.
class TestCliOneReading : public QObject
{
    Q_OBJECT

private slots:
    void toolsAgree_data();
    void toolsAgree();
};

namespace {

const QByteArray kPollTime = "<NTP_Poll_Time>60</NTP_Poll_Time>";
const QByteArray kKnownCertificatesInForce =
    "<TLS_Server_Enable>1</TLS_Server_Enable><TLS_Server_Enable_Known_Cert>1</TLS_Server_Enable_Known_Cert>";

// A row the validation passes, with attributes of its own in front.
QByteArray variable(const QByteArray &attributes)
{
    return "<row " + attributes +
           " Length=\"1\" Position=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\"/>";
}

QByteArray enabledVariable(const QByteArray &name)
{
    return variable("Enable=\"Y\" Name=\"" + name + "\" Type=\"Int\"");
}

// The lines of a listing with their blanks folded, "0x0402 tls_enable 2".
QStringList foldedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines.append(line.simplified());
    return lines;
}

bool endsSomeLine(const QStringList &lines, const QString &end)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&end](const QString &line) { return line.endsWith(end); });
}

} // namespace

void TestCliOneReading::toolsAgree_data()
{
    QTest::addColumn<QByteArray>("parGen");    // the elements of ParGen.xml
    QTest::addColumn<QByteArray>("variables"); // rows of IEC61850_Variables.xml; none: no file
    QTest::addColumn<QByteArray>("certificates");
    QTest::addColumn<QString>("checkLine");   // a whole line check prints
    QTest::addColumn<QString>("refusal");     // what compile says when it refuses; empty: it compiles
    QTest::addColumn<QString>("bank");        // the bank dump reads after a compile
    QTest::addColumn<QString>("dumpLineEnd"); // how one line of that dump ends

    QTest::newRow("rows below a blank name")
        << kPollTime << enabledVariable("a") + "<row Name=\"\"/>" + enabledVariable("b") << QByteArray()
        << QStringLiteral("IEC61850_Variables.xml: Row 3 holds data below row 2, where the list ends because "
                          "its Name is empty. Fill in row 2 or delete the rows below it.")
        << QStringLiteral("Row 3 holds data below row 2") << QString() << QString();
    QTest::newRow("an enabled row without a name last")
        << kPollTime << enabledVariable("a") + enabledVariable("") << QByteArray()
        << QStringLiteral(
               "IEC61850_Variables.xml: Row 2 is enabled, but its Name is empty: the device would get "
               "it without one. Fill in the Name, untick the row or delete it.")
        << QStringLiteral("Row 2 is enabled, but its Name is empty") << QString() << QString();
    QTest::newRow("a variable without Enable")
        << kPollTime << enabledVariable("a") + variable("Name=\"v\" Type=\"Int\"") << QByteArray()
        << QStringLiteral(
               "IEC61850_Variables.xml: warning: row 2 is shown as enabled, but its Enable in the "
               "file is missing, not \"Y\": the device gets the row only after the list is saved in "
               "its editor")
        << QString() << QStringLiteral("bank2") << QStringLiteral(" variable_count 1");
    QTest::newRow("a certificate enabled with \"y\"")
        << kPollTime + kKnownCertificatesInForce << QByteArray()
        << QByteArray("<row Enable=\"Y\" Certificate=\"C1\"/><row Enable=\"y\" Certificate=\"C2\"/>")
        << QStringLiteral(
               "TLS_Known_Cert.xml: warning: row 2 is shown as enabled, but its Enable in the file is "
               "\"y\", not \"Y\": the device gets the row only after the list is saved in its editor")
        << QString() << QStringLiteral("bank2") << QStringLiteral(" known_certificate_count 1");
    QTest::newRow("a start bit of 12")
        << kPollTime << variable("Enable=\"Y\" Name=\"b\" Type=\"Digital (Bit)\" StartBit=\"12\"")
        << QByteArray()
        << QStringLiteral("IEC61850_Variables.xml: Error row 1!! Start Bit must be a number from 0 to 7")
        << QStringLiteral("Error row 1!! Start Bit must be a number from 0 to 7") << QString() << QString();
    QTest::newRow("a digital variable of length 8")
        << kPollTime
        << QByteArray("<row Enable=\"Y\" Name=\"b\" Type=\"Digital (Bit)\" Length=\"8\" Position=\"0\" "
                      "StartBit=\"1\" Conversion=\"None\" MultiplicationFactor=\"None\"/>")
        << QByteArray()
        << QStringLiteral("IEC61850_Variables.xml: Error row 1!! Length must be between 1 and 4")
        << QStringLiteral("Error row 1!! Length must be between 1 and 4") << QString() << QString();
    QTest::newRow("a type no drop-down offers")
        << kPollTime << variable("Enable=\"Y\" Name=\"w\" Type=\"Word\"") << QByteArray()
        << QStringLiteral("IEC61850_Variables.xml: warning: row 1: the type \"Word\" is none of the column's "
                          "items; it is compiled as \"Int\"")
        << QString() << QStringLiteral("bank2") << QStringLiteral(" data_type 4 (integer)");
    QTest::newRow("a name outside Latin-1")
        << kPollTime << enabledVariable("T\xE2\x82\xACmp") << QByteArray()
        << QStringLiteral("IEC61850_Variables.xml: Error row 1!! the Name holds the character \"\u20AC\" "
                          "(U+20AC), which the device cannot store (only characters up to U+00FF)")
        << QStringLiteral("(U+20AC)") << QString() << QString();
    QTest::newRow("a password outside Latin-1")
        << kPollTime + "<IEC61850_Server_Password>pass\xE2\x82\xAC</IEC61850_Server_Password>" << QByteArray()
        << QByteArray()
        << QStringLiteral("ParGen.xml: Password (IEC61850_Server_Password): the device cannot store the "
                          "character (not shown); it keeps only characters up to U+00FF. Replace it.")
        << QStringLiteral("Password (IEC61850_Server_Password)") << QString() << QString();
    QTest::newRow("a server name of 25 characters")
        << kPollTime + "<IEC61850_Server_Name_Of_Server>" + QByteArray(25, 's') +
               "</IEC61850_Server_Name_Of_Server>"
        << QByteArray() << QByteArray()
        << QStringLiteral(
               "ParGen.xml: Name of Server (IEC61850_Server_Name_Of_Server): 25 characters, but the "
               "device keeps at most 15. Shorten the text.")
        << QStringLiteral("25 characters, but the device keeps at most 15") << QString() << QString();
    QTest::newRow("an NTP server of 1024 characters")
        << kPollTime + "<NTP_Server_URL>" + QByteArray(1024, 'n') + "</NTP_Server_URL>" << QByteArray()
        << QByteArray()
        << QStringLiteral(
               "ParGen.xml: Server URL (NTP_Server_URL): 1024 characters, but the device keeps at most "
               "1023. Shorten the text.")
        << QStringLiteral("1024 characters, but the device keeps at most 1023") << QString() << QString();
    QTest::newRow("a device name with a Latin-1 letter")
        << kPollTime + "<Eth_Conn_Device_Name>M\xC3\xBCller</Eth_Conn_Device_Name>" << QByteArray()
        << QByteArray() << QStringLiteral("ParGen.xml: OK") << QString() << QStringLiteral("bank1")
        << QStringLiteral(" device_name \"M\u00FCller\"");
    QTest::newRow("a TLS switch holding 2")
        << kPollTime + "<TLS_Server_Enable>2</TLS_Server_Enable>" << QByteArray() << QByteArray()
        << QStringLiteral(
               "ParGen.xml: warning: TLS_Server_Enable holds \"2\": the settings window shows the box "
               "unticked, but the device gets the value 2")
        << QString() << QStringLiteral("bank2") << QStringLiteral(" tls_enable 2");
}

void TestCliOneReading::toolsAgree()
{
    QFETCH(QByteArray, parGen);
    QFETCH(QByteArray, variables);
    QFETCH(QByteArray, certificates);
    QFETCH(QString, checkLine);
    QFETCH(QString, refusal);
    QFETCH(QString, bank);
    QFETCH(QString, dumpLineEnd);

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("ParGen.xml")), compiler_test::parGen(parGen));
    if (!variables.isEmpty())
        writeFile(dir.filePath(QStringLiteral("IEC61850_Variables.xml")),
                  "<IEC61850_Variables>" + variables + "</IEC61850_Variables>");
    if (!certificates.isEmpty())
        writeFile(dir.filePath(QStringLiteral("TLS_Known_Cert.xml")),
                  "<TLS_Server_Known_Cert>" + certificates + "</TLS_Server_Known_Cert>");

    const CliRun check = runCli({QStringLiteral("check"), dir.path()});
    QVERIFY2(check.out.split(u'\n').contains(checkLine), qPrintable(check.out));
    QCOMPARE(check.exitCode, refusal.isEmpty() ? 0 : 1);

    const CliRun compile = runCli({QStringLiteral("compile"), dir.path()});
    if (!refusal.isEmpty()) {
        QCOMPARE(compile.exitCode, 1);
        QVERIFY2(compile.err.contains(refusal), qPrintable(compile.err));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("bin/bank1.bin"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("bin/bank2.bin"))));
        return;
    }
    QCOMPARE(compile.exitCode, 0);
    const CliRun dump =
        runCli({QStringLiteral("dump"), dir.filePath(QStringLiteral("bin/%1.bin").arg(bank))});
    QCOMPARE(dump.exitCode, 0);
    QVERIFY2(endsSomeLine(foldedLines(dump.out), dumpLineEnd), qPrintable(dump.out));

    // The rows certs and the export call enabled are the rows bank 2 holds.
    const CliRun bank2 = runCli({QStringLiteral("dump"), dir.filePath(QStringLiteral("bin/bank2.bin"))});
    const QStringList listing = foldedLines(bank2.out);
    if (!certificates.isEmpty()) {
        const CliRun certs = runCli({QStringLiteral("certs"), dir.path()});
        const qsizetype enabled = certs.out.count(QLatin1String(" (enabled)"));
        QVERIFY2(endsSomeLine(listing, QStringLiteral(" known_certificate_count %1").arg(enabled)),
                 qPrintable(certs.out));
    }
    if (!variables.isEmpty()) {
        const CliRun csv = runCli({QStringLiteral("variables"), QStringLiteral("export"), dir.path()});
        const qsizetype enabled = csv.out.count(QLatin1String("\r\nY,"));
        QVERIFY2(endsSomeLine(listing, QStringLiteral(" variable_count %1").arg(enabled)),
                 qPrintable(csv.out));
    }
}

QTEST_GUILESS_MAIN(TestCliOneReading)
#include "test_cli_one_reading.moc"
