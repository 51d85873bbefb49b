/*
 * Runs the command-line tool through runCli against a project folder held in a temporary
 * directory, to check how "variables export" and "variables import" convert between
 * IEC61850_Variables.xml and CSV. The row and list helpers build the XML in the same form the
 * editor writes, so a round trip can be compared byte for byte. Each test writes its input files,
 * runs the tool, and checks the exit code, the standard output and error, and the bytes of the XML
 * file afterwards. Exit code 0 means success, 1 means the import refused the CSV and left the file
 * alone, and 2 means the arguments themselves were bad.
 */
#include "cli/cli_runner.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using test_support::readAll;
using test_support::writeAll;

// Splices name, position and mnemonic into the attributes without escaping them, so callers pass
// text that is already escaped for XML, such as &quot;. The attribute order is fixed because the
// round-trip test compares the whole file byte for byte.
QByteArray row(const QByteArray &name, const QByteArray &position, const QByteArray &mnemonic = QByteArray())
{
    return "<row Enable=\"Y\" Name=\"" + name + "\" Type=\"Int\" Length=\"2\" ReadOnly=\"N\" Position=\"" +
           position +
           "\" StartBit=\"\" Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"N\" SwapWord=\"N\" "
           "Mnemonic=\"" +
           mnemonic + "\"/>";
}

// As the editor writes it: no declaration, no line breaks, the version comment after the root.
QByteArray list(const QByteArray &rows)
{
    return "<IEC61850_Variables>" + rows + "</IEC61850_Variables><!--SW_VERSION = 1.001-->";
}

// The file the tool reads and writes inside the project folder.
const QString kVariables = QStringLiteral("IEC61850_Variables.xml");

} // namespace

// cx5183-cli variables export and import.
class TestCliVariables : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function and every data row, so a failed temporary
    // directory stops each test at its start.
    void init() { QVERIFY(m_dir.isValid()); }
    void exportThenImportGivesTheSameFile_data();
    void exportThenImportGivesTheSameFile();
    void exportToStandardOutput();
    void exportTakesTheRowsTheEditorShows();
    void importWritesNothingWhenRefused_data();
    void importWritesNothingWhenRefused();
    void importPrintsWarningsAndWrites();
    void badArguments_data();
    void badArguments();

private:
    QString project() const { return m_dir.path(); }
    // One directory for the whole test object: files left behind by one test are still there for
    // the next, so each test writes its own XML before it relies on it.
    QTemporaryDir m_dir;
};

void TestCliVariables::exportThenImportGivesTheSameFile_data()
{
    QTest::addColumn<QByteArray>("file");
    // Escaped quotes, commas, semicolons and non-ASCII text force the CSV to quote its cells, and
    // the "0x10" and "$20" positions must come back in the same hex form they went out in.
    QTest::newRow("quotes, separators, accents") << list(
        row("Temp, &quot;main&quot;; hall", "0x10", "Kessel süd; 40 °C") + row("Druck", "$20", "a,b c"));
    QByteArray fifty;
    for (int i = 0; i < 50; ++i)
        fifty += row("v" + QByteArray::number(i), QByteArray::number(i * 2));
    // Fifty rows is the most an export takes; a fifty-first row would be dropped, as
    // exportTakesTheRowsTheEditorShows shows.
    QTest::newRow("50 rows") << list(fifty);
    // An empty list is written as a self-closed root, and the import must reproduce that exact
    // form.
    QTest::newRow("no rows") << QByteArray("<IEC61850_Variables/><!--SW_VERSION = 1.001-->");
}

void TestCliVariables::exportThenImportGivesTheSameFile()
{
    QFETCH(QByteArray, file);
    const QString path = m_dir.filePath(kVariables);
    const QString csv = m_dir.filePath(QStringLiteral("list.csv"));
    QVERIFY(writeAll(path, file));
    CliRun run = runCli({QStringLiteral("variables"), QStringLiteral("export"), project(), csv});
    QCOMPARE(run.exitCode, 0);
    // The export begins with the UTF-8 byte order mark followed by the header.
    QVERIFY(readAll(csv).startsWith("\xEF\xBB\xBF"
                                    "Enable,Name,"));
    // Deleting the XML proves the import writes the file itself, rather than the earlier file
    // simply surviving.
    QVERIFY(QFile::remove(path));

    run = runCli({QStringLiteral("variables"), QStringLiteral("import"), project(), csv});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(readAll(path), file);
}

void TestCliVariables::exportToStandardOutput()
{
    QVERIFY(writeAll(m_dir.filePath(kVariables), list(row("a", "1"))));
    const CliRun run = runCli({QStringLiteral("variables"), QStringLiteral("export"), project()});
    QCOMPARE(run.exitCode, 0);
    // With no CSV path the export goes to standard output: a byte order mark, a twelve-column
    // header, CRLF line ends, and empty StartBit and Mnemonic attributes turned into empty cells.
    QCOMPARE(run.outBytes, QByteArray("\xEF\xBB\xBF"
                                      "Enable,Name,Type,Length,ReadOnly,Position,StartBit,Conversion,"
                                      "MultiplicationFactor,Swap,SwapWord,Mnemonic\r\n"
                                      "Y,a,Int,2,N,1,,None,None,N,N,\r\n"));
}

void TestCliVariables::exportTakesTheRowsTheEditorShows()
{
    QByteArray rows;
    for (int i = 0; i < 51; ++i)
        rows += "<row Name=\"v" + QByteArray::number(i) + "\"/>";
    QVERIFY(writeAll(m_dir.filePath(kVariables), list(rows)));
    const CliRun run = runCli({QStringLiteral("variables"), QStringLiteral("export"), project()});
    QCOMPARE(run.exitCode, 0);
    // Fifty-one line ends are the header plus fifty rows, so exactly one row is left out.
    QCOMPARE(run.outBytes.count("\r\n"), 51);
    // Missing attributes take the editor's defaults, but a row without Enable is exported unticked:
    // the device does not get it.
    QVERIFY(run.outBytes.contains("\r\nN,v0,,,N,,,,,N,N,\r\n"));
    // The row left out is the last one, v50.
    QVERIFY(!run.outBytes.contains(",v50,"));
    QVERIFY2(run.err.contains(QStringLiteral("holds 51 rows; the first 50")), qPrintable(run.err));
}

void TestCliVariables::importWritesNothingWhenRefused_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    // A semicolon in the header is taken as the separator, so "Colour" is read as a column name of
    // its own and refused.
    QTest::newRow("unknown column") << QByteArray("Name;Colour\r\n")
                                    << QStringLiteral("line 1: the column \"Colour\" is unknown");
    QTest::newRow("malformed line") << QByteArray("Name,Length\r\na,\"4\r\n")
                                    << QStringLiteral("line 2: a quote is misplaced or never closed");
    // The second data row has Position 1438, one above the top of the range that the message
    // states.
    QTest::newRow("a row fails the validation")
        << QByteArray("Name,Length,Position,Conversion,MultiplicationFactor\r\nv,4,0,None,None\r\nw,4,1438,"
                      "None,None\r\n")
        << QStringLiteral("Error row 2!! Position must be between 0 and 1437");
    // The save keeps rows up to the first blank name; rows below it are refused, never dropped.
    QTest::newRow("rows after a blank name")
        << QByteArray("Name,Length,Position,Conversion,MultiplicationFactor\r\nv,4,0,None,None\r\n,,,,\r\n"
                      "w,4,8,None,None\r\n")
        << QStringLiteral("Row 3 holds data below row 2, where the list ends because its Name is empty.");
    QTest::newRow("an enabled row without a name")
        << QByteArray("Enable,Name,Length\r\nY,,4\r\n")
        << QStringLiteral("Row 1 is enabled, but its Name is empty");
    QTest::newRow("a conversion no cell offers")
        << QByteArray("Name,Conversion\r\nv,int2float\r\n")
        << QStringLiteral("line 2, column Conversion: \"int2float\" is not a value of this column");
    // A NUL inside a cell is refused instead of cutting the text short at that point.
    QTest::newRow("NUL cuts nothing")
        << QByteArray("Name,Mnemonic\r\nv,a") + '\0' + "b\r\n"
        << QStringLiteral("line 2, column Mnemonic: the cell holds a control character");
}

void TestCliVariables::importWritesNothingWhenRefused()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    // Known contents for the file; after a refusal the file must still hold exactly these bytes.
    const QByteArray before = list(row("kept", "0"));
    const QString path = m_dir.filePath(kVariables);
    const QString csvPath = m_dir.filePath(QStringLiteral("in.csv"));
    QVERIFY(writeAll(path, before));
    QVERIFY(writeAll(csvPath, csv));
    const CliRun run = runCli({QStringLiteral("variables"), QStringLiteral("import"), project(), csvPath});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(readAll(path), before);
}

void TestCliVariables::importPrintsWarningsAndWrites()
{
    const QString csvPath = m_dir.filePath(QStringLiteral("in.csv"));
    // With semicolon separators, v at 10 with length 4 covers bytes 10-13 and V at 12 with length
    // 2 covers bytes 12-13, so they overlap at 12-13. The names differ only in case but are still
    // reported as the same, yet both only warn: the exit code is 0 and the rows are written.
    QVERIFY(writeAll(csvPath, "Name;Length;Position;Conversion;MultiplicationFactor\r\n"
                              "v;4;10;None;None\r\nV;2;12;None;None\r\n"));
    const CliRun run = runCli({QStringLiteral("variables"), QStringLiteral("import"), project(), csvPath});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("IEC61850_Variables.xml: warning: rows 1 and 2 share bytes 12-13\n"
                            "IEC61850_Variables.xml: warning: rows 1 and 2 have the same name \"v\"\n"
                            "IEC61850_Variables.xml: 2 rows written\n"));
    // The name keeps the case it had in the CSV.
    QVERIFY(readAll(m_dir.filePath(kVariables)).contains("Name=\"V\""));
}

void TestCliVariables::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row lacks or breaks one argument: no action, an unknown action, an import without a
    // CSV, a missing project folder, or a missing CSV.
    QTest::newRow("no action") << QStringList{QStringLiteral("variables")};
    QTest::newRow("unknown action") << QStringList{QStringLiteral("variables"), QStringLiteral("merge"),
                                                   QStringLiteral(".")};
    QTest::newRow("import without a file")
        << QStringList{QStringLiteral("variables"), QStringLiteral("import"), QStringLiteral(".")};
    QTest::newRow("no project folder") << QStringList{QStringLiteral("variables"), QStringLiteral("export"),
                                                      QStringLiteral("/nonexistent/folder")};
    QTest::newRow("unreadable csv") << QStringList{QStringLiteral("variables"), QStringLiteral("import"),
                                                   QStringLiteral("."),
                                                   QStringLiteral("/nonexistent/in.csv")};
}

void TestCliVariables::badArguments()
{
    QFETCH(QStringList, arguments);
    const CliRun run = runCli(arguments);
    // Argument errors exit with 2 and report only on standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestCliVariables)
#include "test_cli_variables.moc"
