/*
 * Tests the tab-separated text used for copying and pasting cell blocks. A TextBlock is a list of
 * rows, each row a QStringList of cells. parseTabSeparated splits cells on tabs and rows on LF, CR
 * LF or a lone CR. It drops a single trailing line break and honours quoted cells with doubled
 * quotes. writeTabSeparated quotes only cells that hold a tab, a line break or a quote, and ends
 * every row with LF. writtenTextReadsBack reuses write_data to check that written text parses back
 * to the same block. isCellBlock tells a cell block from plain lines.
 */
#include "tables/tab_separated.h"

#include <QTest>

using namespace tables;

class TabSeparatedTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void write_data();
    void write();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void cellBlockOrPlainLines_data();
    void cellBlockOrPlainLines();
};

void TabSeparatedTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextBlock>("block");
    // Turns u"" literals into a QStringList row, one cell for each literal.
    const auto row = [](std::initializer_list<const char16_t *> cells) {
        QStringList list;
        for (const char16_t *cell : cells)
            list.append(QString::fromUtf16(cell));
        return list;
    };
    // Empty text still gives one row holding one empty cell, not an empty block.
    QTest::newRow("empty text") << QString() << TextBlock{row({u""})};
    QTest::newRow("one cell") << QStringLiteral("Pressure") << TextBlock{row({u"Pressure"})};
    QTest::newRow("one cell and LF") << QStringLiteral("Pressure\n") << TextBlock{row({u"Pressure"})};
    QTest::newRow("one cell and CR LF") << QStringLiteral("Pressure\r\n") << TextBlock{row({u"Pressure"})};
    QTest::newRow("block with CR LF, as spreadsheets copy")
        << QStringLiteral("Int\t2\r\nFloat\t4\r\n") << TextBlock{row({u"Int", u"2"}), row({u"Float", u"4"})};
    QTest::newRow("block with LF, none at the end")
        << QStringLiteral("Int\t2\nFloat\t4") << TextBlock{row({u"Int", u"2"}), row({u"Float", u"4"})};
    QTest::newRow("lone CR ends a row") << QStringLiteral("a\rb") << TextBlock{row({u"a"}), row({u"b"})};
    QTest::newRow("empty cells kept")
        << QStringLiteral("\ta\t\n\t\t") << TextBlock{row({u"", u"a", u""}), row({u"", u"", u""})};
    // Only the last break is dropped, so "a\n\n" keeps a second row with one empty cell.
    QTest::newRow("only one break at the end is dropped")
        << QStringLiteral("a\n\n") << TextBlock{row({u"a"}), row({u""})};
    QTest::newRow("empty row inside")
        << QStringLiteral("a\n\nb") << TextBlock{row({u"a"}), row({u""}), row({u"b"})};
    QTest::newRow("rows of different lengths")
        << QStringLiteral("a\tb\tc\nd") << TextBlock{row({u"a", u"b", u"c"}), row({u"d"})};
    QTest::newRow("quoted tab") << QStringLiteral("\"x\ty\"\tz") << TextBlock{row({u"x\ty", u"z"})};
    // Line breaks inside quotes stay in the cell exactly as written, while the CR LF after the
    // last cell ends the row.
    QTest::newRow("quoted line breaks, a certificate")
        << QStringLiteral("Y\t\"-----BEGIN\r\nMIIB\n-----END\n\"\tboiler\r\n")
        << TextBlock{row({u"Y", u"-----BEGIN\r\nMIIB\n-----END\n", u"boiler"})};
    QTest::newRow("doubled quotes") << QStringLiteral("\"say \"\"hi\"\"\"")
                                    << TextBlock{row({u"say \"hi\""})};
    QTest::newRow("quoted empty cell") << QStringLiteral("\"\"\ta") << TextBlock{row({u"", u"a"})};
    // A quote counts as an opening quote only at the start of a cell.
    QTest::newRow("quote inside a cell is a character")
        << QStringLiteral("5\" disk\tb\"") << TextBlock{row({u"5\" disk", u"b\""})};
    // An opening quote that never closes stays a plain character, and the tab and LF after it
    // separate cells again.
    QTest::newRow("quote never closed is a character")
        << QStringLiteral("\"abc\tdef\nghi") << TextBlock{row({u"\"abc", u"def"}), row({u"ghi"})};
    // Text after the closing quote is appended unquoted, so "ab" and cd join into abcd.
    QTest::newRow("text after a closing quote is kept")
        << QStringLiteral("\"ab\"cd\te") << TextBlock{row({u"abcd", u"e"})};
    // Blanks around cells are not trimmed.
    QTest::newRow("blanks kept") << QStringLiteral(" a \t b ") << TextBlock{row({u" a ", u" b "})};
}

void TabSeparatedTest::parse()
{
    QFETCH(QString, text);
    QFETCH(TextBlock, block);
    QCOMPARE(parseTabSeparated(text), block);
}

void TabSeparatedTest::write_data()
{
    QTest::addColumn<TextBlock>("block");
    QTest::addColumn<QString>("text");
    // Every row ends with LF, the last row included.
    QTest::newRow("one cell") << TextBlock{{QStringLiteral("Temperature")}}
                              << QStringLiteral("Temperature\n");
    // An empty cell is written as nothing between its tabs.
    QTest::newRow("block") << TextBlock{{QStringLiteral("Y"), QStringLiteral("Int")},
                                        {QString(), QStringLiteral("Float")}}
                           << QStringLiteral("Y\tInt\n\tFloat\n");
    QTest::newRow("certificate with line breaks")
        << TextBlock{{QStringLiteral("Y"), QStringLiteral("-----BEGIN\nMIIB\n-----END\n"),
                      QStringLiteral("m")}}
        << QStringLiteral("Y\t\"-----BEGIN\nMIIB\n-----END\n\"\tm\n");
    // A lone CR needs quotes too, since the parser would read it as the end of a row.
    QTest::newRow("CR") << TextBlock{{QStringLiteral("a\rb")}} << QStringLiteral("\"a\rb\"\n");
    QTest::newRow("quotes doubled") << TextBlock{{QStringLiteral("say \"hi\"")}}
                                    << QStringLiteral("\"say \"\"hi\"\"\"\n");
    QTest::newRow("tab") << TextBlock{{QStringLiteral("a\tb")}} << QStringLiteral("\"a\tb\"\n");
    QTest::newRow("blanks need no quotes") << TextBlock{{QStringLiteral(" a ")}} << QStringLiteral(" a \n");
    // This gives "a\n\n", which the parser reads back as the same two rows, because it drops only
    // one trailing break.
    QTest::newRow("last row of one empty cell")
        << TextBlock{{QStringLiteral("a")}, {QString()}} << QStringLiteral("a\n\n");
}

void TabSeparatedTest::write()
{
    QFETCH(TextBlock, block);
    QFETCH(QString, text);
    QCOMPARE(writeTabSeparated(block), text);
}

void TabSeparatedTest::writtenTextReadsBack_data()
{
    // Runs the same blocks as write, so every writer case is also checked for a round trip.
    write_data();
}

void TabSeparatedTest::writtenTextReadsBack()
{
    QFETCH(TextBlock, block);
    QCOMPARE(parseTabSeparated(writeTabSeparated(block)), block);
}

void TabSeparatedTest::cellBlockOrPlainLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("block");
    // A multi-line text with no tab and no quoting counts as plain lines, not as a cell block.
    QTest::newRow("certificate from a file")
        << QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n") << false;
    QTest::newRow("one word") << QStringLiteral("Pressure") << false;
    QTest::newRow("row of cells") << QStringLiteral("Y\tcert\tnote") << true;
    // A single quoted cell counts as a block even without a tab.
    QTest::newRow("one quoted cell") << QStringLiteral("\"-----BEGIN\nMIIB\n\"\n") << true;
}

void TabSeparatedTest::cellBlockOrPlainLines()
{
    QFETCH(QString, text);
    QFETCH(bool, block);
    QCOMPARE(isCellBlock(text), block);
}

QTEST_GUILESS_MAIN(TabSeparatedTest)
#include "test_tab_separated.moc"
