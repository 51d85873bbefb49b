/*
 * Runs the command-line check command on a temporary project folder and compares its exit code and
 * its whole standard output with the expected text. writeProject writes a ParGen.xml that passes
 * and, unless it is given a null array, an IEC61850_Variables.xml built from list() and row().
 * check_data supplies each variables file with its verdict line, exit code and warnings. check
 * expects the ParGen verdict first, then the warnings, then the variables verdict, then a passing
 * TLS_Known_Cert.xml line.
 */
#include "cli/cli_runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The command-line check of IEC61850_Variables.xml, beside a ParGen.xml that passes.
class CheckVariablesTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void missingAndMalformedFiles();
};

namespace {

// Builds one row element whose fixed attributes make an enabled Int row named v over bytes 0-3.
// The given attributes are appended after the fixed ones, so row("") is that row unchanged.
QByteArray row(const QByteArray &attributes)
{
    return "<row Enable=\"Y\" Name=\"v\" Type=\"Int\" Length=\"4\" Position=\"0\" Conversion=\"None\" "
           "MultiplicationFactor=\"None\" " +
           attributes + "/>";
}

// Every value of ParGen.xml valid, so only the variables decide the exit status.
void writeProject(const QString &dir, const QByteArray &variables)
{
    QFile parGen(dir + QStringLiteral("/ParGen.xml"));
    QVERIFY(parGen.open(QIODevice::WriteOnly));
    parGen.write("<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>");
    // A null array (QByteArray()) leaves the variables file unwritten, which is how the
    // missing-file case is made. list("") is not null, so it still writes a file.
    if (variables.isNull())
        return;
    QFile file(dir + QStringLiteral("/IEC61850_Variables.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(variables);
}

QByteArray list(const QByteArray &rows)
{
    // Wraps the rows in the root element and places a comment after the closing tag.
    return "<IEC61850_Variables>" + rows + "</IEC61850_Variables><!--SW_VERSION = 1.001-->";
}

} // namespace

void CheckVariablesTest::check_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("warnings"); // printed before the verdict; they never fail the check

    // Both rows cover bytes 0-3 and are named v. Each clash only warns, and the exit code stays 0.
    QTest::newRow("valid") << list(row("") + row("Type=\"Float\" Mnemonic=\"m\"")) << QStringLiteral("OK")
                           << 0
                           << QStringLiteral("IEC61850_Variables.xml: warning: rows 1 and 2 share bytes 0-3\n"
                                             "IEC61850_Variables.xml: warning: rows 1 and 2 have the same "
                                             "name \"v\"\n");
    QTest::newRow("empty list") << list("") << QStringLiteral("OK") << 0 << QString();
    // Row 2 at 1438 is outside 0-1437, which is an error with exit code 1. Its bytes 1438-1441
    // also draw the past-the-end warning. No overlap is reported, since the two rows share no
    // byte.
    QTest::newRow("position 1438 in row 2")
        << list(row("") + "<row Enable=\"Y\" Name=\"v\" Length=\"4\" Position=\"1438\" Conversion=\"None\" "
                          "MultiplicationFactor=\"None\"/>")
        << QStringLiteral("Error row 2!! Position must be between 0 and 1437") << 1
        << QStringLiteral("IEC61850_Variables.xml: warning: rows 1 and 2 have the same name \"v\"\n"
                          "IEC61850_Variables.xml: warning: row 2 runs past the end of the data array: bytes "
                          "1438-1441, the last byte is 1437\n");
    // A row without Enable is still checked as enabled, with a warning. The missing Conversion
    // then fails it.
    QTest::newRow("no Conversion")
        << list("<row Name=\"v\" Length=\"1\" Position=\"3\" MultiplicationFactor=\"0,5\"/>")
        << QStringLiteral("Error row 1!! Conversion must be Selected ") << 1
        << QStringLiteral("IEC61850_Variables.xml: warning: row 1 is shown as enabled, but its Enable in the "
                          "file is missing, not \"Y\": the device gets the row only after the list is saved "
                          "in its editor\n");
    // The disabled first row, with Length 9 and no Position, draws neither an error nor a warning.
    QTest::newRow("disabled faulty row") << list("<row Enable=\"N\" Name=\"v\" Length=\"9\"/>" + row(""))
                                         << QStringLiteral("OK") << 0 << QString();
    // Row 2's Name is blank, so the list ends there, and row 3 below it fails the check. Row 3's
    // own Length 0 is not reported.
    QTest::newRow("faulty row after a blank name")
        << list(row("") + "<row Name=\" \"/><row Name=\"w\" Length=\"0\"/>")
        << QStringLiteral(
               "Row 3 holds data below row 2, where the list ends because its Name is empty. Fill in "
               "row 2 or delete the rows below it.")
        << 1 << QString();
    // Position 1436 is in range, so running past byte 1437 only warns, unlike the 1438 case. Two
    // bit rows on bit 3 of byte 12 also only warn.
    QTest::newRow("only warnings: a bit past a word, the same bit twice")
        << list("<row Enable=\"Y\" Name=\"w\" Type=\"Int\" Length=\"4\" Position=\"1436\" "
                "Conversion=\"None\" MultiplicationFactor=\"None\"/>"
                "<row Enable=\"Y\" Name=\"b1\" Type=\"Digital (Bit)\" Length=\"1\" Position=\"12\" "
                "StartBit=\"3\" Conversion=\"None\" MultiplicationFactor=\"None\"/>"
                "<row Enable=\"Y\" Name=\"b2\" Type=\"Digital (Bit)\" Length=\"1\" Position=\"12\" "
                "StartBit=\"3\" Conversion=\"None\" MultiplicationFactor=\"None\"/>")
        << QStringLiteral("OK") << 0
        << QStringLiteral("IEC61850_Variables.xml: warning: row 1 runs past the end of the data array: bytes "
                          "1436-1439, the last byte is 1437\n"
                          "IEC61850_Variables.xml: warning: rows 2 and 3 use bit 3 of byte 12\n");
}

void CheckVariablesTest::check()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    QFETCH(QString, warnings);

    QTemporaryDir dir;
    writeProject(dir.path(), content);
    const CliRun run = runCli({QStringLiteral("check"), dir.path()});
    QCOMPARE(run.exitCode, exitCode);
    // The output is compared whole, so the order of the lines and every trailing newline matter.
    QCOMPARE(run.out, QStringLiteral("ParGen.xml: OK\n") + warnings +
                          QStringLiteral("IEC61850_Variables.xml: ") + line +
                          QStringLiteral("\nTLS_Known_Cert.xml: OK\n"));
    QVERIFY(run.err.isEmpty());
}

void CheckVariablesTest::missingAndMalformedFiles()
{
    QTemporaryDir dir;
    // With no variables file, that file is reported OK and the exit code is 0.
    writeProject(dir.path(), QByteArray());
    CliRun run = runCli({QStringLiteral("check"), dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("ParGen.xml: OK\nIEC61850_Variables.xml: OK\nTLS_Known_Cert.xml: OK\n"));

    // The unclosed root makes the file unreadable. Only the prefix is matched, because the reason
    // text follows it.
    writeProject(dir.path(), "<IEC61850_Variables><row Name=\"v\">");
    run = runCli({QStringLiteral("check"), dir.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(QStringLiteral("IEC61850_Variables.xml: cannot be read: ")),
             qPrintable(run.out));
}

QTEST_GUILESS_MAIN(CheckVariablesTest)
#include "test_check_variables.moc"
