/*
 * Checks the CSV export and import of the variables list against the XML file the editor writes.
 * exportCsv writes a mark, a header and a given number of rows. importCsv turns CSV bytes into a
 * grid, a row count and, on refusal, a problem whose message names the line and sometimes the
 * column. The main round trip goes grid, XML file, shown grid, CSV, imported grid and back to an
 * XML file, and both files must match byte for byte. Other tests cover quoting, spreadsheet
 * separators and column orders, column defaults and each refusal message.
 */
#include "common/xml_file.h"
#include "lang/text_table.h"
#include "tables/table_file.h"
#include "tables/variables_csv.h"
#include "tables/variables_table.h"

#include <QTest>

using namespace tables;
using namespace tables::variables;

namespace {

using Rows = QList<QStringList>;

// Row i of the list fills grid row i + 1 and cell j goes to column j + 1; missing cells become
// empty strings.
GridModel gridOf(const Rows &rows)
{
    GridModel grid = layout().freshGrid();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setText(r + 1, c, rows.at(r).value(c - 1));
    }
    return grid;
}

// The file the editor's OK writes for the grid.
QByteArray fileOf(const GridModel &grid)
{
    pugi::xml_document doc;
    buildTableDocument(doc, layout(), grid);
    return common::serializeXml(doc);
}

// The grid the editor shows for a file, and the rows the file holds.
GridModel shownGrid(const QByteArray &file, int &rows)
{
    pugi::xml_document doc;
    // On a parse failure a fresh grid comes back and rows keeps the caller's value.
    if (!common::loadXmlText(doc, file))
        return layout().freshGrid();
    GridModel grid = layout().freshGrid();
    rows = readTableDocument(doc, layout(), grid);
    return grid;
}

// A typical enabled Int row of 4 bytes with every column filled except StartBit, listed in
// kHeader's order.
QStringList variable(const QString &name, const QString &position, const QString &mnemonic = QString())
{
    return {QStringLiteral("Y"),
            name,
            QStringLiteral("Int"),
            QStringLiteral("4"),
            QStringLiteral("N"),
            position,
            QString(),
            QStringLiteral("None"),
            QStringLiteral("None"),
            QStringLiteral("N"),
            QStringLiteral("N"),
            mnemonic};
}

// The header exportCsv writes: the column names in grid column order, ending with CR LF.
const QByteArray kHeader = "Enable,Name,Type,Length,ReadOnly,Position,StartBit,Conversion,"
                           "MultiplicationFactor,Swap,SwapWord,Mnemonic\r\n";

lang::TextTable english()
{
    // Default texts, used to turn an import problem into its message.
    lang::TextTable texts;
    texts.Init_Default_Texts();
    return texts;
}

} // namespace

class VariablesCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void fileExportImportGivesTheSameFile_data();
    void fileExportImportGivesTheSameFile();
    void exportQuotesOnlyWhereNeeded();
    void exportFromTheEditorStopsAtTheLastRowInUse();
    void excelStyleFileImports_data();
    void excelStyleFileImports();
    void missingColumnsTakeTheFileDefaults();
    void refusals_data();
    void refusals();
};

void VariablesCsvTest::fileExportImportGivesTheSameFile_data()
{
    QTest::addColumn<Rows>("rows");
    // The name and mnemonic mix commas, semicolons and quotes, so they need quoting whatever the
    // separator.
    QTest::newRow("quotes, commas and semicolons") << Rows{
        variable(QStringLiteral("Temp, \"main\"; hall"), QStringLiteral("0"), QStringLiteral("a;b,c\"d"))};
    QTest::newRow("accents") << Rows{variable(QStringLiteral("Température"), QStringLiteral("8"),
                                              QStringLiteral("Kessel süd, ½ 40 °C €"))};
    QTest::newRow("hexadecimal positions") << Rows{variable(QStringLiteral("a"), QStringLiteral("0x1F")),
                                                   variable(QStringLiteral("b"), QStringLiteral("$20"))};
    // Enable N, blanks at the ends of cells and ten empty cells must come back unchanged, neither
    // trimmed nor defaulted.
    QTest::newRow("blanks and empty cells")
        << Rows{{QStringLiteral("N"), QStringLiteral(" spaced "), QString(), QString(), QString(), QString(),
                 QString(), QString(), QString(), QString(), QString(), QStringLiteral(" blank")}};
    // Fifty rows, the most an import takes according to the 51 rows refusal, each with a comma and
    // quotes in its mnemonic.
    Rows fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(variable(QStringLiteral("LD0/GGIO%1.AnIn.mag.f").arg(i), QString::number(i * 4),
                              QStringLiteral("row %1, \"quoted\"").arg(i)));
    QTest::newRow("50 rows") << fifty;
}

void VariablesCsvTest::fileExportImportGivesTheSameFile()
{
    QFETCH(Rows, rows);
    // Starting from the XML file means the final comparison is with what the editor would save.
    const QByteArray file = fileOf(gridOf(rows));
    int rowsInFile = 0;
    const GridModel shown = shownGrid(file, rowsInFile);
    QCOMPARE(rowsInFile, rows.size());

    // Exports exactly as many rows as the file held.
    const QByteArray csv = exportCsv(shown, rowsInFile);
    // Every export starts with the three-byte mark, then the header.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF" + kHeader));
    const CsvImport imported = importCsv(csv);
    QVERIFY2(!imported.problem,
             qPrintable(imported.problem ? imported.problem->message(english()) : QString()));
    QCOMPARE(imported.rows, rows.size());
    // Comparing the written files checks everything the file records about the imported rows.
    QCOMPARE(fileOf(imported.grid), file);
}

void VariablesCsvTest::exportQuotesOnlyWhereNeeded()
{
    // A field holding a quote, a comma or a line break is quoted with inner quotes doubled, and
    // the line break stays raw inside the quotes. Every other field, the empty StartBit included,
    // is written bare, and each line ends in CR LF.
    const GridModel grid =
        gridOf({variable(QStringLiteral("a \"b\", c"), QStringLiteral("3"), QStringLiteral("x\ny;z"))});
    QCOMPARE(exportCsv(grid, 1),
             "\xEF\xBB\xBF" + kHeader + "Y,\"a \"\"b\"\", c\",Int,4,N,3,,None,None,N,N,\"x\ny;z\"\r\n");
}

void VariablesCsvTest::exportFromTheEditorStopsAtTheLastRowInUse()
{
    // Row 2 is empty apart from the Enable Y set below.
    GridModel grid = gridOf({variable(QStringLiteral("a"), QStringLiteral("0")),
                             {},
                             variable(QStringLiteral("c"), QStringLiteral("8"))});
    grid.setText(2, kEnable, QStringLiteral("Y"));
    QCOMPARE(lastRowInUse(grid), 3);
    // Four line ends: the header plus rows 1 to 3, with the nearly empty row 2 kept because a
    // later row is in use.
    QCOMPARE(exportCsv(grid, lastRowInUse(grid)).count("\r\n"), 4);
    // A check box alone fills no row.
    QCOMPARE(lastRowInUse(layout().freshGrid()), 0);
}

void VariablesCsvTest::excelStyleFileImports_data()
{
    QTest::addColumn<QByteArray>("content");
    // Semicolon separators, the mark, CR LF ends, columns in another order and header names in
    // other letter case; the semicolon inside the quoted mnemonic stays text.
    QTest::newRow("semicolons, mark, CR LF, other order and case")
        << QByteArray("\xEF\xBB\xBFname;POSITION;Enable;length;mnemonic;Type;startbit;Conversion;"
                      "MultiplicationFactor;Swap;SwapWord;ReadOnly\r\n"
                      "Temp;12;Y;2;\"Kessel; süd\";Int;;None;0,5;N;N;N\r\n"
                      "Alarm;13;N;1;;Digital (Bit);3;None;None;Y;N;Y\r\n");
    // Tab separators, no mark, LF ends and no line end after the last row; the semicolon in the
    // mnemonic needs no quotes here.
    QTest::newRow("tabs, LF, no mark")
        << QByteArray("Name\tPosition\tEnable\tLength\tMnemonic\tType\tStartBit\tConversion\t"
                      "MultiplicationFactor\tSwap\tSwapWord\tReadOnly\n"
                      "Temp\t12\tY\t2\tKessel; süd\tInt\t\tNone\t0,5\tN\tN\tN\n"
                      "Alarm\t13\tN\t1\t\tDigital (Bit)\t3\tNone\tNone\tY\tN\tY");
}

void VariablesCsvTest::excelStyleFileImports()
{
    QFETCH(QByteArray, content);
    const CsvImport imported = importCsv(content);
    QVERIFY2(!imported.problem,
             qPrintable(imported.problem ? imported.problem->message(english()) : QString()));
    QCOMPARE(imported.rows, 2);
    // The expected grid lists cells in grid column order, whatever the order of the CSV columns.
    GridModel expected = gridOf(
        {{QStringLiteral("Y"), QStringLiteral("Temp"), QStringLiteral("Int"), QStringLiteral("2"),
          QStringLiteral("N"), QStringLiteral("12"), QString(), QStringLiteral("None"), QStringLiteral("0,5"),
          QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("Kessel; süd")},
         {QStringLiteral("N"), QStringLiteral("Alarm"), QStringLiteral("Digital (Bit)"), QStringLiteral("1"),
          QStringLiteral("Y"), QStringLiteral("13"), QStringLiteral("3"), QStringLiteral("None"),
          QStringLiteral("None"), QStringLiteral("Y"), QStringLiteral("N"), QString()}});
    QCOMPARE(imported.grid, expected);
}

void VariablesCsvTest::missingColumnsTakeTheFileDefaults()
{
    // With only Name and Position given, the other columns take the same defaults as a file row
    // missing them: Enable Y, ReadOnly, Swap and SwapWord N, the rest empty.
    const CsvImport imported = importCsv("Name,Position\r\nv,7\r\n");
    QVERIFY(!imported.problem);
    const GridModel &grid = imported.grid;
    QCOMPARE(grid.text(1, kEnable), QStringLiteral("Y"));
    QCOMPARE(grid.text(1, kReadOnly), QStringLiteral("N"));
    QCOMPARE(grid.text(1, kSwap), QStringLiteral("N"));
    QCOMPARE(grid.text(1, kSwapWord), QStringLiteral("N"));
    QCOMPARE(grid.text(1, kType), QString());
    QCOMPARE(grid.text(1, kPosition), QStringLiteral("7"));
    // The rows the file does not reach stay fresh.
    QCOMPARE(grid.text(2, kEnable), QStringLiteral("Y"));
    QCOMPARE(grid.text(2, kReadOnly), QString());
}

void VariablesCsvTest::refusals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // A header, then 51 one-field rows, one more than allowed.
    QByteArray tooMany = "Name\r\n";
    for (int i = 1; i <= 51; ++i)
        tooMany += "v" + QByteArray::number(i) + "\r\n";
    QTest::newRow("empty") << QByteArray() << QStringLiteral("line 1: the header line is missing");
    QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF")
                                 << QStringLiteral("line 1: the header line is missing");
    QTest::newRow("unknown column") << QByteArray("Name;Colour\r\nv;red\r\n")
                                    << QStringLiteral("line 1: the column \"Colour\" is unknown");
    // Column names are matched without letter case, so name repeats Name; the message quotes the
    // second spelling.
    QTest::newRow("column twice") << QByteArray("Name,Position,name\r\n")
                                  << QStringLiteral("line 1: the column \"name\" appears twice");
    QTest::newRow("too few fields") << QByteArray("Name,Position\r\na,1\r\nb\r\n")
                                    << QStringLiteral("line 3: 1 fields where the header has 2");
    QTest::newRow("too many fields after a quoted field")
        << QByteArray("Name,Mnemonic\r\n\"a,b\",m\r\nc,m,x\r\n")
        << QStringLiteral("line 3: 3 fields where the header has 2");
    // Only what a cell of the grid can hold is taken; a grid cell holds no line break.
    QTest::newRow("quoted line break in a cell")
        << QByteArray("Name,Mnemonic\r\n\"a\r\nb\",m\r\n")
        << QStringLiteral(
               "line 2, column Name: the cell holds a control character, which the list cannot hold");
    QTest::newRow("NUL in a cell") << QByteArray("Name,Mnemonic\r\na,m") + '\0' + "x\r\n"
                                   << QStringLiteral("line 2, column Mnemonic: the cell holds a control "
                                                     "character, which the list cannot hold");
    // Cell values must match the column's items in letter case too, unlike header names.
    QTest::newRow("type not among the items")
        << QByteArray("Name,Type\r\na,int\r\n")
        << QStringLiteral("line 2, column Type: \"int\" is not a value of this column; it takes \"Int\", "
                          "\"Float\", \"Digital (Bit)\" or an empty cell");
    QTest::newRow("start bit 12") << QByteArray("Name,StartBit\r\na,12\r\n")
                                  << QStringLiteral("line 2, column StartBit: \"12\" is not a value of this "
                                                    "column; it takes \"0\", \"1\", \"2\", \"3\", \"4\", "
                                                    "\"5\", \"6\", \"7\" or an empty cell");
    QTest::newRow("check box y") << QByteArray("Name,Enable\r\na,y\r\n")
                                 << QStringLiteral("line 2, column Enable: \"y\" is not a value of this "
                                                   "column; it takes \"Y\", \"N\" or an empty cell");
    QTest::newRow("quote inside a field") << QByteArray("Name,Position\r\n\r\na\"b,1\r\n")
                                          << QStringLiteral("line 3: a quote is misplaced or never closed");
    QTest::newRow("quote never closed") << QByteArray("Name,Position\r\n\"a,1\r\nb,2\r\n")
                                        << QStringLiteral("line 2: a quote is misplaced or never closed");
    // The bytes after S are not valid UTF-8, so the import is refused with a hint to save as CSV
    // UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("Name,Mnemonic\r\na,S\xFC\x64\r\n")
                               << QStringLiteral("line 2: the text is not UTF-8; save the file as CSV UTF-8");
    QTest::newRow("51 rows") << tooMany << QStringLiteral("line 52: more than 50 rows");
}

void VariablesCsvTest::refusals()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const CsvImport imported = importCsv(content);
    QVERIFY(imported.problem);
    // The message is compared in full as the default texts render it.
    QCOMPARE(imported.problem->message(english()), message);
}

QTEST_GUILESS_MAIN(VariablesCsvTest)
#include "test_variables_csv.moc"
