/*
 * Checks how table grids are saved to and loaded from their XML files, for the variables layout
 * and the certificates layout. Each test starts from a layout's fresh grid and fills rows from 1
 * and columns from 1. It then writes the grid with saveTableFile or buildTableDocument. The result
 * is checked either as exact bytes or as a grid read back with loadTableFile. The helpers hide the
 * temporary-file steps: writeAll puts given bytes on disk and loaded reads them into a fresh grid.
 */
#include "expected_reason.h"
#include "support/test_files.h"
#include "tables/certificates_table.h"
#include "tables/table_file.h"
#include "tables/variables_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tables;

namespace {

using test_support::readAll;
using test_support::writeAll;

// Loads the content into a fresh grid of the layout.
GridModel loaded(const QByteArray &content, const TableLayout &layout, TableLoad *load = nullptr)
{
    // The temporary folder lives only until the function returns, so the file is gone before the
    // caller looks at the grid; only the grid and the optional TableLoad leave the function.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xml"));
    writeAll(path, content);
    // Starting from the layout's fresh grid means any row or cell the file does not reach keeps
    // its fresh value, which the tests on missing attributes rely on.
    GridModel grid = layout.freshGrid();
    const TableLoad result = loadTableFile(path, layout, grid);
    // A null load lets callers that only want the grid skip the result; the load runs either way.
    if (load)
        *load = result;
    return grid;
}

// Cell i goes to column i + 1 of row r; a short list leaves the remaining columns empty because
// QStringList::value returns an empty string past the end, and extra cells are ignored.
void setVariable(GridModel &grid, int r, const QStringList &cells)
{
    for (int c = 1; c < grid.columnCount(); ++c)
        grid.setText(r, c, cells.value(c - 1));
}

} // namespace

class TableFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void variablesFileAsWritten();
    void variablesRoundTrip();
    void variablesSaveStopsAtTheFirstBlankName();
    void variablesMissingAttributes();
    void certificatesFileAsWritten();
    void certificatesRoundTripKeepsLines_data();
    void certificatesRoundTripKeepsLines();
    void certificatesEnableReading_data();
    void certificatesEnableReading();
    void certificatesSaveStopsAtTheFirstBlankCertificate();
    void rowsAreTheElementChildrenOfTheFirstNode();
    void rowsBeyondTheGridAreCountedNotShown();
    void missingFileHasNoRows();
    void malformedFileIsReported();
    void failedSaveKeepsTheOldFile();
};

// Pins the exact bytes: attributes in column order, with &, < and the double quote escaped while >
// and the apostrophe stay as they are. The leading blank of Length is kept, and the version
// comment follows the root element. Only row 1 is written because row 2's name is empty.
void TableFilesTest::variablesFileAsWritten()
{
    GridModel grid = variables::layout().freshGrid();
    setVariable(grid, 1,
                {QStringLiteral("Y"), QStringLiteral("A&B <\"x\">"), QStringLiteral("Int"),
                 QStringLiteral(" 4"), QString(), QStringLiteral("$10"), QString(), QStringLiteral("None"),
                 QStringLiteral("0,5"), QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("it's")});
    QTemporaryDir dir;
    const QString path = dir.filePath(variables::kFileName);
    QString error;
    // succeeded copies the save's failure text into error, so a failing save prints why.
    QVERIFY2(succeeded(saveTableFile(path, variables::layout(), grid), error), qPrintable(error));
    QCOMPARE(
        readAll(path),
        QByteArray("<IEC61850_Variables><row Enable=\"Y\" Name=\"A&amp;B &lt;&quot;x&quot;>\" Type=\"Int\" "
                   "Length=\" 4\" ReadOnly=\"\" Position=\"$10\" StartBit=\"\" Conversion=\"None\" "
                   "MultiplicationFactor=\"0,5\" Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"it's\"/>"
                   "</IEC61850_Variables><!--SW_VERSION = 1.001-->"));
}

// Every row from 1 to rowCount() - 1 gets a name, with Enable, ReadOnly and Position varying by
// row so a mix-up would show. A non-ASCII letter, a tab, an ampersand and blanks around a number
// must all survive the trip.
void TableFilesTest::variablesRoundTrip()
{
    GridModel grid = variables::layout().freshGrid();
    for (int r = 1; r < grid.rowCount(); ++r) {
        setVariable(grid, r,
                    {r % 3 ? QStringLiteral("Y") : QStringLiteral("N"),
                     QStringLiteral("Var \u00e8 %1").arg(r), QStringLiteral("Digital (Bit)"),
                     QStringLiteral("1"), r % 2 ? QStringLiteral("Y") : QString(), QString::number(r * 7),
                     QString::number(r % 8), QStringLiteral("Int to Float"), QStringLiteral("  1.5 "),
                     QStringLiteral("N"), QString(), QStringLiteral("a\tb & c")});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(variables::kFileName);
    QString error;
    QVERIFY2(succeeded(saveTableFile(path, variables::layout(), grid), error), qPrintable(error));
    GridModel back = variables::layout().freshGrid();
    const TableLoad load = loadTableFile(path, variables::layout(), back);
    QVERIFY(load.ok);
    // Every row from 1 up was named and all 50 reached the file, so this also pins the grid at 51
    // rows.
    QCOMPARE(load.rowsInFile, 50);
    // Whole-grid equality also covers the cells the test never set.
    QCOMPARE(back, grid);
}

void TableFilesTest::variablesSaveStopsAtTheFirstBlankName()
{
    GridModel grid = variables::layout().freshGrid();
    grid.setText(1, variables::kName, QStringLiteral("one"));
    grid.setText(2, variables::kName, QStringLiteral("two"));
    // A name of blanks counts as blank, so the save ends before row 3: row 3's Mnemonic and all of
    // row 4 are not written even though row 4 has a name.
    grid.setText(3, variables::kName, QStringLiteral("  "));
    grid.setText(3, variables::kMnemonic, QStringLiteral("lost"));
    grid.setText(4, variables::kName, QStringLiteral("four"));
    QTemporaryDir dir;
    const QString path = dir.filePath(variables::kFileName);
    QVERIFY(saveTableFile(path, variables::layout(), grid));

    GridModel back = variables::layout().freshGrid();
    QCOMPARE(loadTableFile(path, variables::layout(), back).rowsInFile, 2);
    QCOMPARE(back.text(2, variables::kName), QStringLiteral("two"));
    QCOMPARE(back.text(3, variables::kName), QString());
    QCOMPARE(back.text(3, variables::kMnemonic), QString());
    QCOMPARE(back.text(4, variables::kName), QString());
    // Row 4 still shows the fresh grid's Enable value, so nothing was loaded into it.
    QCOMPARE(back.text(4, variables::kEnable), QStringLiteral("Y"));
}

void TableFilesTest::variablesMissingAttributes()
{
    // Row 1 has only a Name: its missing Enable, ReadOnly, Swap and SwapWord come back as Y, N, N
    // and N, and every other missing attribute as an empty cell. Row 2 lacks Name, so it loads
    // with an empty name.
    const GridModel grid =
        loaded("<IEC61850_Variables><row Name=\"a\"/><row Enable=\"\" Swap=\"Y\" Type=\"Float\"/>"
               "</IEC61850_Variables>",
               variables::layout());
    using namespace variables;
    QCOMPARE(grid.text(1, kEnable), QStringLiteral("Y"));
    QCOMPARE(grid.text(1, kReadOnly), QStringLiteral("N"));
    QCOMPARE(grid.text(1, kSwap), QStringLiteral("N"));
    QCOMPARE(grid.text(1, kSwapWord), QStringLiteral("N"));
    for (int c : {kType, kLength, kPosition, kStartBit, kConversion, kMultiplicationFactor, kMnemonic})
        QCOMPARE(grid.text(1, c), QString());
    // An empty attribute is read as it is, not replaced by the default.
    QCOMPARE(grid.text(2, kEnable), QString());
    QCOMPARE(grid.text(2, kSwap), QStringLiteral("Y"));
    QCOMPARE(grid.text(2, kType), QStringLiteral("Float"));
    QCOMPARE(grid.text(2, kName), QString());
    // Rows the file does not reach stay fresh.
    QCOMPARE(grid.text(3, kEnable), QStringLiteral("Y"));
    // A fresh row's ReadOnly is empty, unlike the N a loaded row gets when the attribute is
    // missing, so the two kinds of default differ.
    QCOMPARE(grid.text(3, kReadOnly), QString());
}

// Enable is ticked in a fresh certificates grid, which row 2 shows as Enable="Y"; an unticked box
// is written as N. Line breaks in the certificate become &#10;, and an empty Mnemonic is still
// written as an empty attribute.
void TableFilesTest::certificatesFileAsWritten()
{
    GridModel grid = certificates::layout().freshGrid();
    grid.setTicked(1, certificates::kEnable, false);
    grid.setText(1, certificates::kCertificate, QStringLiteral("-----BEGIN-----\nAB<CD>\n-----END-----"));
    grid.setText(1, certificates::kMnemonic, QStringLiteral("master \"1\""));
    grid.setText(2, certificates::kCertificate, QStringLiteral("x"));
    QTemporaryDir dir;
    const QString path = dir.filePath(certificates::kFileName);
    QVERIFY(saveTableFile(path, certificates::layout(), grid));
    QCOMPARE(
        readAll(path),
        QByteArray("<TLS_Server_Known_Cert><row Enable=\"N\" Certificate=\"-----BEGIN-----&#10;AB&lt;CD>&#10;"
                   "-----END-----\" Mnemonic=\"master &quot;1&quot;\"/><row Enable=\"Y\" Certificate=\"x\" "
                   "Mnemonic=\"\"/></TLS_Server_Known_Cert><!--SW_VERSION = 1.001-->"));
}

// Each case is a certificate value that must come back exactly: line feeds, CR LF pairs, tabs and
// blanks at the ends, and markup characters.
void TableFilesTest::certificatesRoundTripKeepsLines_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::newRow("PEM with line feeds") << QStringLiteral(
        "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIUQ\nZ29vZA==\n-----END CERTIFICATE-----\n");
    QTest::newRow("PEM with CR LF") << QStringLiteral(
        "-----BEGIN CERTIFICATE-----\r\nMIIB\r\n-----END CERTIFICATE-----");
    QTest::newRow("tabs and blanks around") << QStringLiteral("  \tcert\t  ");
    QTest::newRow("markup characters") << QStringLiteral("<a href=\"x\">&amp;</a> 'q'");
}

// XML parsers normalize raw line breaks and tabs in attribute values to spaces, so these values
// survive only if the writer escapes them; the Mnemonic with a line break checks the same for the
// second text column.
void TableFilesTest::certificatesRoundTripKeepsLines()
{
    QFETCH(QString, certificate);
    GridModel grid = certificates::layout().freshGrid();
    grid.setText(1, certificates::kCertificate, certificate);
    grid.setText(1, certificates::kMnemonic, QStringLiteral("line 1\nline 2"));
    QTemporaryDir dir;
    const QString path = dir.filePath(certificates::kFileName);
    QVERIFY(saveTableFile(path, certificates::layout(), grid));
    GridModel back = certificates::layout().freshGrid();
    QVERIFY(loadTableFile(path, certificates::layout(), back).ok);
    QCOMPARE(back.text(1, certificates::kCertificate), certificate);
    QCOMPARE(back.text(1, certificates::kMnemonic), QStringLiteral("line 1\nline 2"));
    QCOMPARE(back, grid);
}

// Only the exact value N unticks the box; lower-case n, an empty value, N with a trailing blank
// and a missing attribute all read as ticked.
void TableFilesTest::certificatesEnableReading_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("N") << QByteArray("Enable=\"N\"") << false;
    QTest::newRow("Y") << QByteArray("Enable=\"Y\"") << true;
    QTest::newRow("lower-case n") << QByteArray("Enable=\"n\"") << true;
    QTest::newRow("empty") << QByteArray("Enable=\"\"") << true;
    QTest::newRow("N with a blank") << QByteArray("Enable=\"N \"") << true;
    QTest::newRow("missing") << QByteArray() << true;
}

void TableFilesTest::certificatesEnableReading()
{
    QFETCH(QByteArray, attribute);
    QFETCH(bool, ticked);
    // The attribute is spliced into the row element; the missing case leaves two blanks before
    // Certificate, which XML accepts.
    GridModel grid =
        loaded("<TLS_Server_Known_Cert><row " + attribute + " Certificate=\"c\"/></TLS_Server_Known_Cert>",
               certificates::layout());
    QCOMPARE(grid.ticked(1, certificates::kEnable), ticked);
    QCOMPARE(grid.text(1, certificates::kMnemonic), QString());
    // Saved back, the box is written as "Y" or "N".
    QTemporaryDir dir;
    const QString path = dir.filePath(certificates::kFileName);
    QVERIFY(saveTableFile(path, certificates::layout(), grid));
    // Whatever was read, the save writes the box as exactly Y or N, so "n" or "N " come back as Y.
    QVERIFY(readAll(path).contains(ticked ? "<row Enable=\"Y\"" : "<row Enable=\"N\""));
}

void TableFilesTest::certificatesSaveStopsAtTheFirstBlankCertificate()
{
    // buildTableDocument is used directly, so the rows are counted in memory without a file. Row
    // 2's certificate is only blanks and a line break, which counts as blank, so the document
    // stops after row 1 and row 3 is dropped.
    GridModel grid = certificates::layout().freshGrid();
    grid.setText(1, certificates::kCertificate, QStringLiteral("first"));
    grid.setText(2, certificates::kCertificate, QStringLiteral(" \n "));
    grid.setText(2, certificates::kMnemonic, QStringLiteral("description only"));
    grid.setText(3, certificates::kCertificate, QStringLiteral("third"));
    pugi::xml_document doc;
    buildTableDocument(doc, certificates::layout(), grid);
    // Counts every child node of the root, not only elements, so nothing else may be written next
    // to the single row.
    QCOMPARE(std::distance(doc.first_child().children().begin(), doc.first_child().children().end()), 1);
    QCOMPARE(QString::fromUtf8(doc.first_child().first_child().attribute("Certificate").value()),
             QStringLiteral("first"));
}

void TableFilesTest::rowsAreTheElementChildrenOfTheFirstNode()
{
    // Any root name, any row name; comments and text between the rows are not rows.
    const GridModel grid =
        loaded("<List>text<!-- a note --><item Certificate=\"one\"/>\n  <x Certificate=\"two\">"
               "<child/></x></List><!--SW_VERSION = 1.001-->",
               certificates::layout());
    // The nested child element inside x is not a row of its own, and the version comment after the
    // root does not change which node is first.
    QCOMPARE(grid.text(1, certificates::kCertificate), QStringLiteral("one"));
    QCOMPARE(grid.text(2, certificates::kCertificate), QStringLiteral("two"));
    // Only the two element children become rows, so row 3 stays empty.
    QCOMPARE(grid.text(3, certificates::kCertificate), QString());
}

void TableFilesTest::rowsBeyondTheGridAreCountedNotShown()
{
    // Thirteen rows against a capacity of 10: the load still succeeds, counts all 13 in
    // rowsInFile, fills rows 1 to 10 and leaves out c11 to c13.
    QByteArray content = "<TLS_Server_Known_Cert>";
    for (int i = 1; i <= 13; ++i)
        content += "<row Certificate=\"c" + QByteArray::number(i) + "\"/>";
    content += "</TLS_Server_Known_Cert>";
    TableLoad load;
    const GridModel grid = loaded(content, certificates::layout(), &load);
    QVERIFY(load.ok);
    QCOMPARE(load.rowsInFile, 13);
    QCOMPARE(certificates::layout().capacity(), 10);
    QCOMPARE(grid.text(1, certificates::kCertificate), QStringLiteral("c1"));
    QCOMPARE(grid.text(10, certificates::kCertificate), QStringLiteral("c10"));
}

// A file that does not exist is not an error: ok is true, no rows are counted and the grid stays
// equal to a fresh one.
void TableFilesTest::missingFileHasNoRows()
{
    QTemporaryDir dir;
    GridModel grid = variables::layout().freshGrid();
    const TableLoad load = loadTableFile(dir.filePath(variables::kFileName), variables::layout(), grid);
    QVERIFY(load.ok);
    QCOMPARE(load.rowsInFile, 0);
    QCOMPARE(grid, variables::layout().freshGrid());
}

void TableFilesTest::malformedFileIsReported()
{
    TableLoad load;
    // The row element is never closed, so parsing fails; ok becomes false and error carries text
    // to show.
    loaded("<IEC61850_Variables><row Name=\"a\"></IEC61850_Variables>", variables::layout(), &load);
    QVERIFY(!load.ok);
    QVERIFY(!load.error.isEmpty());
}

void TableFilesTest::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    // A folder where the file should be: the save cannot replace it.
    const QString path = dir.filePath(certificates::kFileName);
    // mkdir returns false if the folder could not be made, and the test would then check nothing.
    QVERIFY(QDir(dir.path()).mkdir(certificates::kFileName));
    GridModel grid = certificates::layout().freshGrid();
    grid.setText(1, certificates::kCertificate, QStringLiteral("c"));
    QString error;
    QVERIFY(!succeeded(saveTableFile(path, certificates::layout(), grid), error));
    QVERIFY(!error.isEmpty());
    // The folder is still in place after the failed save.
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TableFilesTest)
#include "test_table_files.moc"
