/*
 * Tests the window-free cell helpers against both list layouts: cellRefusal judges one text for
 * one column, pasteBlock turns parseTabSeparated clipboard rows into cell changes or one refusal,
 * the refusal words itself in English, copyCells writes a block as tab-separated text with
 * quoting, and clearCells gives what a delete leaves. A row is numbered from 1, with column 0 the
 * number column that copies and pastes begin after. copiedBlockPastesBack chains copyCells,
 * parseTabSeparated and pasteBlock and applies the changes to a grid, so all three must agree on
 * quoting and check-box texts. The decimal separator is passed on each call: ',' in most rows, '.'
 * for the messages.
 */
#include "lang/text_table.h"
#include "tables/cell_block.h"
#include "tables/certificates_table.h"
#include "tables/variables_table.h"

#include <QTest>

using namespace tables;
using Reason = CellRefusal::Reason;

namespace {

const TableLayout &layoutOf(bool certificates)
{
    return certificates ? certificates::layout() : variables::layout();
}

// A variables grid with two variables, the first enabled and swapped, the second disabled.
GridModel twoVariables()
{
    GridModel grid = variables::layout().freshGrid();
    // Texts for columns 1 to 12 in column order; the loop puts text c-1 into column c, so the list
    // must match the layout's column count less column 0. The "y" in column 11 is neither "Y" nor
    // "N", so it shows unticked and copies as "N".
    const QStringList first{QStringLiteral("Y"),
                            QStringLiteral("Temperature"),
                            QStringLiteral("Float"),
                            QStringLiteral("4"),
                            QString(),
                            QStringLiteral("0"),
                            QString(),
                            QStringLiteral("None"),
                            QStringLiteral("0,1"),
                            QStringLiteral("Y"),
                            QStringLiteral("y"),
                            QStringLiteral("Boiler \"A\"")};
    for (int c = 1; c < grid.columnCount(); ++c)
        grid.setText(1, c, first.at(c - 1));
    // Row 2 sets only these three cells; the rest stay as freshGrid leaves them.
    grid.setText(2, variables::kEnable, QStringLiteral("N"));
    grid.setText(2, variables::kName, QStringLiteral("Alarm"));
    grid.setText(2, variables::kType, QStringLiteral("Digital (Bit)"));
    return grid;
}

} // namespace

class CellBlockTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void whatACellTakes_data();
    void whatACellTakes();
    void refusalsInWords_data();
    void refusalsInWords();
    void copiedTexts();
    void pasteOfABlock();
    void pasteStopsAtTheFirstBadCell();
    void checkBoxesFromTheCopiedTexts();
    void copiedBlockPastesBack_data();
    void copiedBlockPastesBack();
    void deleteClearsAsANewRowHolds();

private:
    lang::TextTable m_english;
};

void CellBlockTest::initTestCase()
{
    m_english.Init_Default_Texts();
}

void CellBlockTest::whatACellTakes_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // The reason column holds int(Reason) for a refusal; v adds a variables row and c a
    // certificates row.
    QTest::addColumn<int>("reason"); // -1: taken
    const int taken = -1;
    const auto v = [](const char *name, int column, const QString &text, int reason) {
        QTest::newRow(name) << false << column << text << reason;
    };
    const auto c = [](const char *name, int column, const QString &text, int reason) {
        QTest::newRow(name) << true << column << text << reason;
    };
    const int notAValue = int(Reason::NotAValue);
    v("empty drop-down", variables::kType, QString(), taken);
    v("drop-down item", variables::kType, QStringLiteral("Digital (Bit)"), taken);
    // Drop-down texts must match an item exactly: another case or a trailing blank is refused.
    v("drop-down item in other case", variables::kType, QStringLiteral("int"), notAValue);
    v("drop-down item with a blank", variables::kType, QStringLiteral("Float "), notAValue);
    v("start bit 7", variables::kStartBit, QStringLiteral("7"), taken);
    v("start bit 8", variables::kStartBit, QStringLiteral("8"), notAValue);
    v("conversion", variables::kConversion, QStringLiteral("Int to Float"), taken);
    // A check box takes only "Y", "N" or empty; "y" and "1" are refused.
    v("check box Y", variables::kEnable, QStringLiteral("Y"), taken);
    v("check box N", variables::kSwap, QStringLiteral("N"), taken);
    v("check box empty", variables::kSwap, QString(), taken);
    v("check box y", variables::kSwap, QStringLiteral("y"), notAValue);
    v("check box 1", variables::kReadOnly, QStringLiteral("1"), notAValue);
    v("length 4", variables::kLength, QStringLiteral("4"), taken);
    // Length accepts 1 to 4, with leading blanks and a 0x prefix, but not a trailing blank, 0 or
    // words: " 0x3" is 3 and is taken, "4 " is refused.
    v("length with leading blanks and hex", variables::kLength, QStringLiteral(" 0x3"), taken);
    v("length 5", variables::kLength, QStringLiteral("5"), notAValue);
    v("length 0", variables::kLength, QStringLiteral("0"), notAValue);
    v("length in words", variables::kLength, QStringLiteral("four"), notAValue);
    v("length with a blank after it", variables::kLength, QStringLiteral("4 "), notAValue);
    // Position accepts 0 to 1437; 1438 and -1 are refused.
    v("position 1437", variables::kPosition, QStringLiteral("1437"), taken);
    v("position 1438", variables::kPosition, QStringLiteral("1438"), notAValue);
    v("position -1", variables::kPosition, QStringLiteral("-1"), notAValue);
    // With ',' as separator the factor takes "none" with blanks around it, "0,5" and an exponent,
    // but not "1,000.5", since the grouping comma is not read.
    v("factor none", variables::kMultiplicationFactor, QStringLiteral(" none "), taken);
    v("factor with comma", variables::kMultiplicationFactor, QStringLiteral("0,5"), taken);
    v("factor with exponent", variables::kMultiplicationFactor, QStringLiteral("1.5e3"), taken);
    v("factor 1,000.5", variables::kMultiplicationFactor, QStringLiteral("1,000.5"), notAValue);
    v("factor in words", variables::kMultiplicationFactor, QStringLiteral("half"), notAValue);
    // Name keeps characters up to U+00FF: "ü" is taken, the euro sign is refused as NotOneByte;
    // line breaks and other control characters get reasons of their own.
    v("name of one-byte characters", variables::kName, QStringLiteral("K\u00FChler"), taken);
    v("name with a euro sign", variables::kName, QStringLiteral("Preis \u20AC"), int(Reason::NotOneByte));
    v("name with a line break", variables::kName, QStringLiteral("a\nb"), int(Reason::LineBreak));
    v("name with a CR", variables::kName, QStringLiteral("a\rb"), int(Reason::LineBreak));
    v("name with a control character", variables::kName, QStringLiteral("a\x01"),
      int(Reason::ControlCharacter));
    v("mnemonic with a tab", variables::kMnemonic, QStringLiteral("a\tb"), int(Reason::ControlCharacter));
    // Mnemonic accepts the euro sign but only kLongestOneLineText characters; one more is TooLong.
    v("mnemonic with a euro sign", variables::kMnemonic, QStringLiteral("\u20AC"), taken);
    v("mnemonic of the most characters", variables::kMnemonic, QString(kLongestOneLineText, u'x'), taken);
    v("mnemonic one character longer", variables::kMnemonic, QString(kLongestOneLineText + 1, u'x'),
      int(Reason::TooLong));
    c("enable Y", certificates::kEnable, QStringLiteral("Y"), taken);
    c("enable empty", certificates::kEnable, QString(), taken);
    c("enable yes", certificates::kEnable, QStringLiteral("yes"), notAValue);
    // The certificate column accepts line breaks and a tab but refuses a NUL as a control
    // character.
    c("certificate with lines and a tab", certificates::kCertificate,
      QStringLiteral("-----BEGIN\r\nMI\tIB\n"), taken);
    c("certificate with a NUL", certificates::kCertificate, QStringLiteral("MIIB") + QChar(0),
      int(Reason::ControlCharacter));
    c("certificate mnemonic with a line break", certificates::kMnemonic, QStringLiteral("a\nb"),
      int(Reason::LineBreak));
}

void CellBlockTest::whatACellTakes()
{
    QFETCH(bool, certificates);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, reason);
    // Column descriptions are indexed by grid column, so columns.at(kName) describes the Name
    // column; no refusal counts as taken, -1.
    const std::optional<CellRefusal> refusal =
        cellRefusal(layoutOf(certificates).columns.at(column), text, u',');
    QCOMPARE(refusal ? int(refusal->reason) : -1, reason);
}

void CellBlockTest::refusalsInWords_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");
    QTest::newRow("drop-down value") << false << 1 << int(variables::kType)
                                     << QStringLiteral("Int\nInteger\n")
                                     << QStringLiteral(
                                            "Nothing was pasted. Row 2, column \"Type\": \"Integer\" is "
                                            "not a value of this column; it takes \"Int\", \"Float\", "
                                            "\"Digital (Bit)\" or an empty cell.");
    // Starting at row 3, the second line's first cell, "9", lands in row 4, column Length; 1 to 4
    // is the range the message gives.
    QTest::newRow("number") << false << 3 << int(variables::kLength) << QStringLiteral("2\t\t7\n9\t\t1\n")
                            << QStringLiteral(
                                   "Nothing was pasted. Row 4, column \"Length\": \"9\" is not a "
                                   "value of this column; it takes a whole number from 1 to 4 or an "
                                   "empty cell.");
    QTest::newRow("position") << false << 1 << int(variables::kPosition) << QStringLiteral("1438")
                              << QStringLiteral(
                                     "Nothing was pasted. Row 1, column \"Position\": \"1438\" is "
                                     "not a value of this column; it takes a whole number from 0 to "
                                     "1437 or an empty cell.");
    QTest::newRow("factor") << false << 7 << int(variables::kMultiplicationFactor)
                            << QStringLiteral("1,000.5")
                            << QStringLiteral(
                                   "Nothing was pasted. Row 7, column \"Molt. Factor\": \"1,000.5\" "
                                   "is not a value of this column; it takes \"None\", a decimal "
                                   "number or an empty cell.");
    QTest::newRow("name character") << false << 2 << int(variables::kName) << QStringLiteral("\u20AC uro")
                                    << QStringLiteral(
                                           "Nothing was pasted. Row 2, column \"Name\": the device "
                                           "cannot store the character \"\u20AC\" (U+20AC); it "
                                           "keeps only characters up to U+00FF.");
    QTest::newRow("line break")
        << true << 1 << int(certificates::kMnemonic) << QStringLiteral("\"two\nlines\"")
        << QStringLiteral("Nothing was pasted. Row 1, column \"Mnemonic\": the text holds a line break, but "
                          "this column takes one line of text.");
    // Three lines from row 49 would fill rows 49 to 51, but the variables grid ends at row 50.
    QTest::newRow("past the last row")
        << false << 49 << int(variables::kName) << QStringLiteral("a\nb\nc\n")
        << QStringLiteral("Nothing was pasted. The 3 rows from row 49 run past the last row, 50.");
    // Three columns from Certificate, column 2, would need columns 2 to 4, but Mnemonic, column 3,
    // is the last.
    QTest::newRow("past the last column")
        << true << 4 << int(certificates::kCertificate) << QStringLiteral("x\ty\tz\n")
        << QStringLiteral("Nothing was pasted. The 3 columns from column \"Certificate\" run past the last "
                          "column, \"Mnemonic\".");
    // A value of 70 characters is shown by its first 60 and an ellipsis.
    QTest::newRow("long value shown by its start")
        << false << 1 << int(variables::kType) << QString(70, u'x')
        << QStringLiteral("Nothing was pasted. Row 1, column \"Type\": \"") + QString(60, u'x') +
               QStringLiteral(
                   "\u2026\" is not a value of this column; it takes \"Int\", \"Float\", \"Digital "
                   "(Bit)\" or an empty cell.");
}

void CellBlockTest::refusalsInWords()
{
    QFETCH(bool, certificates);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    const TableLayout &layout = layoutOf(certificates);
    // The separator here is '.', under which the factor row's "1,000.5" is still refused; a
    // refusal must come with no changes.
    const BlockPaste paste = pasteBlock(layout, {row, column}, parseTabSeparated(clipboard), u'.');
    QVERIFY(paste.refusal);
    QVERIFY(paste.changes.isEmpty());
    QCOMPARE(paste.refusal->message(m_english, layout), message);
}

void CellBlockTest::copiedTexts()
{
    const GridModel grid = twoVariables();
    // The range is first row, first column, last row, last column; each copied row ends with a
    // line break, the last one too.
    QCOMPARE(copyCells(grid, {1, variables::kName, 1, variables::kName}), QStringLiteral("Temperature\n"));
    // Check boxes: "Y" and "N" as the cell holds them, an empty one stays empty, anything else shows
    // unticked and is copied as "N".
    QCOMPARE(copyCells(grid, {1, variables::kSwap, 2, variables::kMnemonic}),
             QStringLiteral("Y\tN\t\"Boiler \"\"A\"\"\"\n\t\t\n"));
    QCOMPARE(copyCells(grid, {1, variables::kEnable, 2, variables::kType}),
             QStringLiteral("Y\tTemperature\tFloat\nN\tAlarm\tDigital (Bit)\n"));

    GridModel certificates = certificates::layout().freshGrid();
    certificates.setTicked(2, certificates::kEnable, false);
    certificates.setText(2, certificates::kCertificate, QStringLiteral("-----BEGIN\nMIIB\n-----END\n"));
    // A fresh certificate row copies its Enable box as "Y"; the unticked row 2 gives "N", and the
    // certificate text with line breaks is quoted so the lines stay in one cell.
    QCOMPARE(copyCells(certificates, {1, 1, 2, 3}),
             QStringLiteral("Y\t\t\nN\t\"-----BEGIN\nMIIB\n-----END\n\"\t\n"));
}

void CellBlockTest::pasteOfABlock()
{
    // Three rows of two cells from row 2, column Type, fill rows 2 to 4, columns Type and Length;
    // CRLF line ends are taken, and the changes come in reading order with no box ticked.
    const BlockPaste paste =
        pasteBlock(variables::layout(), {2, variables::kType},
                   parseTabSeparated(QStringLiteral("Int\t2\r\nFloat\t4\r\nDigital (Bit)\t1\r\n")), u',');
    QVERIFY(!paste.refusal);
    QCOMPARE(paste.range, (CellRange{2, variables::kType, 4, variables::kLength}));
    const CellChanges expected{
        {{2, variables::kType}, {QStringLiteral("Int"), false}},
        {{2, variables::kLength}, {QStringLiteral("2"), false}},
        {{3, variables::kType}, {QStringLiteral("Float"), false}},
        {{3, variables::kLength}, {QStringLiteral("4"), false}},
        {{4, variables::kType}, {QStringLiteral("Digital (Bit)"), false}},
        {{4, variables::kLength}, {QStringLiteral("1"), false}},
    };
    QCOMPARE(paste.changes, expected);

    // A shorter row leaves the cells after it alone.
    const BlockPaste ragged = pasteBlock(variables::layout(), {1, variables::kName},
                                         parseTabSeparated(QStringLiteral("a\tInt\nb")), u',');
    QVERIFY(!ragged.refusal);
    QCOMPARE(ragged.changes.size(), 3);
    QCOMPARE(ragged.range, (CellRange{1, variables::kName, 2, variables::kType}));
}

void CellBlockTest::pasteStopsAtTheFirstBadCell()
{
    // Two bad cells: the first in reading order, row by row, is named.
    const BlockPaste paste =
        pasteBlock(variables::layout(), {5, variables::kType},
                   parseTabSeparated(QStringLiteral("Int\t2\nFloat\tx\nBool\t1\n")), u',');
    QVERIFY(paste.refusal);
    QCOMPARE(paste.refusal->kind, PasteRefusal::Kind::BadCell);
    QCOMPARE(paste.refusal->cell, (CellPosition{6, variables::kLength}));
    QCOMPARE(paste.refusal->value, QStringLiteral("x"));
    QVERIFY(paste.changes.isEmpty());

    // The size is checked before any cell: a block that does not fit is refused as such.
    const BlockPaste tooWide = pasteBlock(variables::layout(), {1, variables::kSwapWord},
                                          parseTabSeparated(QStringLiteral("bad\tnote\textra")), u',');
    QCOMPARE(tooWide.refusal->kind, PasteRefusal::Kind::PastLastColumn);
    QCOMPARE(tooWide.refusal->size, 3);
}

void CellBlockTest::checkBoxesFromTheCopiedTexts()
{
    // A state check box takes its state from the text; the texts are those a copy gives.
    const BlockPaste states = pasteBlock(certificates::layout(), {1, certificates::kEnable},
                                         parseTabSeparated(QStringLiteral("Y\ta\nN\tb\n\tc\n")), u',');
    QVERIFY(!states.refusal);
    const CellChanges expectedStates{
        {{1, certificates::kEnable}, {QString(), true}},
        {{1, certificates::kCertificate}, {QStringLiteral("a"), false}},
        {{2, certificates::kEnable}, {QString(), false}},
        {{2, certificates::kCertificate}, {QStringLiteral("b"), false}},
        {{3, certificates::kEnable}, {QString(), false}},
        {{3, certificates::kCertificate}, {QStringLiteral("c"), false}},
    };
    QCOMPARE(states.changes, expectedStates);

    // A text check box holds the text itself.
    const BlockPaste texts = pasteBlock(variables::layout(), {1, variables::kSwap},
                                        parseTabSeparated(QStringLiteral("Y\tN\n\tY\n")), u',');
    QVERIFY(!texts.refusal);
    // Changes are in reading order: index 1 is row 1's second cell, "N"; index 2 is row 2, column
    // kSwap, left empty.
    QCOMPARE(texts.changes.at(1).value.text, QStringLiteral("N"));
    QCOMPARE(texts.changes.at(2).value.text, QString());

    for (const QString &other :
         {QStringLiteral("y"), QStringLiteral("1"), QStringLiteral("true"), QStringLiteral(" Y")}) {
        const BlockPaste refused =
            pasteBlock(certificates::layout(), {1, certificates::kEnable}, parseTabSeparated(other), u',');
        QVERIFY2(refused.refusal, qPrintable(other));
        // Each other spelling is refused as NotAValue, with the second member empty.
        QCOMPARE(refused.refusal->why, (CellRefusal{Reason::NotAValue, {}}));
    }
}

void CellBlockTest::copiedBlockPastesBack_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::newRow("variables") << false;
    QTest::newRow("certificates") << true;
}

void CellBlockTest::copiedBlockPastesBack()
{
    QFETCH(bool, certificates);
    const TableLayout &layout = layoutOf(certificates);
    GridModel grid = certificates ? layout.freshGrid() : twoVariables();
    if (certificates) {
        grid.setTicked(1, certificates::kEnable, false);
        grid.setText(1, certificates::kCertificate,
                     QStringLiteral("-----BEGIN\r\nMIIB \"x\"\tz\n-----END\n"));
        grid.setText(1, certificates::kMnemonic, QStringLiteral("plant \"north\""));
    }
    // columns includes column 0, so size - 1 is the last column's index; rows 1 and 2 are copied
    // and pasted from row 5.
    const int last = int(layout.columns.size()) - 1;
    const QString copied = copyCells(grid, {1, 1, 2, last});
    const BlockPaste paste = pasteBlock(layout, {5, 1}, parseTabSeparated(copied), u',');
    QVERIFY2(!paste.refusal,
             qPrintable(paste.refusal ? paste.refusal->message(m_english, layout) : QString()));
    GridModel pasted = grid;
    // The changes are applied by hand to a copy of the grid, as an editor would apply them.
    for (const CellChange &change : paste.changes)
        pasted.cell(change.cell.row, change.cell.column) = change.value;
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= last; ++c) {
            // A check box that showed unticked comes back as "N".
            const QString expected = copiedText(grid, r, c);
            QCOMPARE(copiedText(pasted, r + 4, c), expected);
            QCOMPARE(pasted.ticked(r + 4, c), grid.ticked(r, c));
        }
    }
}

void CellBlockTest::deleteClearsAsANewRowHolds()
{
    // The range runs from column 0 to 3 in row 1, yet only three changes come back.
    const CellChanges variables = clearCells(variables::layout(), {1, 0, 1, 3});
    // The number column is never cleared; a check box is unticked, a drop-down left without a pick.
    const CellChanges expectedVariables{
        {{1, variables::kEnable}, {QString(), false}},
        {{1, variables::kName}, {QString(), false}},
        {{1, variables::kType}, {QString(), false}},
    };
    QCOMPARE(variables, expectedVariables);

    const CellChanges certificates = clearCells(certificates::layout(), {2, 1, 3, 2});
    // Rows 2 and 3, columns Enable and Certificate: four cells, each reset to an empty, unticked
    // Cell.
    QCOMPARE(certificates.size(), 4);
    for (const CellChange &change : certificates)
        QCOMPARE(change.value, Cell{});
}

QTEST_GUILESS_MAIN(CellBlockTest)
#include "test_cell_block.moc"
