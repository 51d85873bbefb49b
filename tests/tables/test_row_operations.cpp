/*
 * Tests the row operations on GridModel for two layouts. The variables grid is a text grid of 51
 * rows and 13 columns that keeps Enable as "Y"/"N" text. The certificates grid is a check-box grid
 * of 11 rows and 4 columns that keeps Enable as a tick. Column 0 holds the row number, and the
 * data rows start at 1. The helpers fill every data row with distinct texts, so the tests can
 * recognise moved rows by their key column after Del_Row and Ins_Row. The tests also cover the
 * copy, check and paste sequence through a RowClipboard, isRowInUse, and the Enter walk of
 * Jump_Next_Field.
 */
#include "tables/certificates_table.h"
#include "tables/field_jump.h"
#include "tables/row_operations.h"
#include "tables/variables_table.h"

#include <QTest>

using namespace tables;

namespace {

// Variables grid with a name and a mnemonic in every row: "name<r>" / "note<r>", Enable "N" in odd rows.
GridModel filledVariables()
{
    GridModel grid = variables::layout().freshGrid();
    // Row 0 is left as it is; only the data rows get texts.
    for (int r = 1; r < grid.rowCount(); ++r) {
        // Odd rows get "N": row 1 is "N" and row 2 is "Y".
        grid.setText(r, variables::kEnable, r % 2 ? QStringLiteral("N") : QStringLiteral("Y"));
        grid.setText(r, variables::kName, QStringLiteral("name%1").arg(r));
        grid.setText(r, variables::kMnemonic, QStringLiteral("note%1").arg(r));
    }
    return grid;
}

// Certificates grid with a certificate in every row, the odd rows unticked.
GridModel filledCertificates()
{
    GridModel grid = certificates::layout().freshGrid();
    for (int r = 1; r < grid.rowCount(); ++r) {
        // r % 2 == 0 ticks the even rows, so row 2 is ticked and row 3 is not, as the copy tests
        // expect.
        grid.setTicked(r, certificates::kEnable, r % 2 == 0);
        grid.setText(r, certificates::kCertificate, QStringLiteral("cert%1").arg(r));
    }
    return grid;
}

GridModel filled(bool checkBoxGrid)
{
    return checkBoxGrid ? filledCertificates() : filledVariables();
}

int keyColumn(const GridModel &grid)
{
    // Chooses by the grid style: a text grid is keyed by kName, and any other grid by
    // kCertificate.
    return grid.style() == GridStyle::TextGrid ? int(variables::kName) : int(certificates::kCertificate);
}

QStringList rowTexts(const GridModel &grid, int r)
{
    // Includes column 0, so comparing two results also compares the row numbers. The paste test
    // uses mid(1) where the numbers differ.
    QStringList texts;
    for (int c = 0; c < grid.columnCount(); ++c)
        texts.append(grid.text(r, c));
    return texts;
}

} // namespace

class RowOperationsTest : public QObject
{
    Q_OBJECT

private slots:
    void gridStyleFollowsTheColumnKinds();
    void freshGrids();
    void deleteMovesTheRowsBelowUp_data();
    void deleteMovesTheRowsBelowUp();
    void deleteOfTheLastRowOnlyClearsIt_data();
    void deleteOfTheLastRowOnlyClearsIt();
    void insertMovesRowsDownAndDropsTheLast_data();
    void insertMovesRowsDownAndDropsTheLast();
    void insertAtTheLastRowReplacesIt_data();
    void insertAtTheLastRowReplacesIt();
    void copyRowOfATextGrid();
    void copyRowOfACheckBoxGrid();
    void pasteChecksInOrder();
    void rowInUse_data();
    void rowInUse();
    void pasteWritesTextsAndStates();
    void pasteOntoItselfLeavesTheRow();
    void enterWalk_data();
    void enterWalk();
};

void RowOperationsTest::gridStyleFollowsTheColumnKinds()
{
    QCOMPARE(variables::layout().freshGrid().style(), GridStyle::TextGrid);
    QCOMPARE(certificates::layout().freshGrid().style(), GridStyle::CheckBoxGrid);
    // The counts include header row 0 and number column 0. That gives 50 data rows with 12
    // editable columns, and 10 data rows with 3.
    QCOMPARE(variables::layout().freshGrid().rowCount(), 51);
    QCOMPARE(variables::layout().freshGrid().columnCount(), 13);
    QCOMPARE(certificates::layout().freshGrid().rowCount(), 11);
    QCOMPARE(certificates::layout().freshGrid().columnCount(), 4);
}

void RowOperationsTest::freshGrids()
{
    const GridModel variablesGrid = variables::layout().freshGrid();
    const GridModel certificatesGrid = certificates::layout().freshGrid();
    for (int r = 1; r < variablesGrid.rowCount(); ++r) {
        QCOMPARE(variablesGrid.text(r, 0), QString::number(r));
        QCOMPARE(variablesGrid.text(r, variables::kEnable), QStringLiteral("Y"));
        // Every column after Enable starts empty.
        for (int c = 2; c < variablesGrid.columnCount(); ++c)
            QVERIFY(variablesGrid.text(r, c).isEmpty());
    }
    for (int r = 1; r < certificatesGrid.rowCount(); ++r) {
        QCOMPARE(certificatesGrid.text(r, 0), QString::number(r));
        QVERIFY(certificatesGrid.ticked(r, certificates::kEnable));
        QVERIFY(certificatesGrid.text(r, certificates::kCertificate).isEmpty());
    }
}

void RowOperationsTest::deleteMovesTheRowsBelowUp_data()
{
    QTest::addColumn<bool>("checkBoxGrid");
    QTest::addColumn<int>("row");
    QTest::newRow("text grid, row 3") << false << 3;
    QTest::newRow("text grid, row 1") << false << 1;
    QTest::newRow("check-box grid, row 3") << true << 3;
    QTest::newRow("check-box grid, row 9") << true << 9;
}

void RowOperationsTest::deleteMovesTheRowsBelowUp()
{
    QFETCH(bool, checkBoxGrid);
    QFETCH(int, row);
    const GridModel before = filled(checkBoxGrid);
    GridModel grid = before;
    // Deleting row 3 of the variables grid moves old rows 4-50 up to rows 3-49 and frees row 50.
    Del_Row(grid, row);

    const int last = grid.rowCount() - 1;
    for (int r = 1; r < row; ++r)
        QCOMPARE(rowTexts(grid, r), rowTexts(before, r));
    // Column 0 is skipped because the rows are renumbered rather than moved with their number.
    for (int r = row; r < last; ++r) {
        for (int c = 1; c < grid.columnCount(); ++c)
            QCOMPARE(grid.cell(r, c), before.cell(r + 1, c));
    }
    // The numbering stays 1..last after the shift.
    for (int r = 1; r <= last; ++r)
        QCOMPARE(grid.text(r, 0), QString::number(r));
    // The freed last row: all texts empty; column 1 unticked ("") in a text grid, ticked in a check-box grid.
    for (int c = 1; c < grid.columnCount(); ++c)
        QVERIFY(grid.text(last, c).isEmpty());
    // The freed row is reset as a check-box row would be, ticked. Its Enable text was already
    // checked to be empty for both styles.
    if (checkBoxGrid)
        QVERIFY(grid.ticked(last, 1));
}

void RowOperationsTest::deleteOfTheLastRowOnlyClearsIt_data()
{
    QTest::addColumn<bool>("checkBoxGrid");
    QTest::newRow("text grid") << false;
    QTest::newRow("check-box grid") << true;
}

void RowOperationsTest::deleteOfTheLastRowOnlyClearsIt()
{
    QFETCH(bool, checkBoxGrid);
    const GridModel before = filled(checkBoxGrid);
    GridModel grid = before;
    const int last = grid.rowCount() - 1;
    // Deleting the last row has nothing below it to move up.
    Del_Row(grid, last);
    for (int r = 1; r < last; ++r) {
        for (int c = 0; c < grid.columnCount(); ++c)
            QCOMPARE(grid.cell(r, c), before.cell(r, c));
    }
    QCOMPARE(grid.text(last, 1), QString());
    QCOMPARE(grid.text(last, keyColumn(grid)), QString());
    // ticked() on column 1 is true only for the check-box grid. The cleared text-grid row gets no
    // "Y", unlike a row opened by Ins_Row.
    QCOMPARE(grid.ticked(last, 1), checkBoxGrid);
}

void RowOperationsTest::insertMovesRowsDownAndDropsTheLast_data()
{
    QTest::addColumn<bool>("checkBoxGrid");
    QTest::addColumn<int>("row");
    QTest::newRow("text grid, row 1") << false << 1;
    QTest::newRow("text grid, row 20") << false << 20;
    QTest::newRow("check-box grid, row 1") << true << 1;
    QTest::newRow("check-box grid, row 4") << true << 4;
}

void RowOperationsTest::insertMovesRowsDownAndDropsTheLast()
{
    QFETCH(bool, checkBoxGrid);
    QFETCH(int, row);
    const GridModel before = filled(checkBoxGrid);
    GridModel grid = before;
    // Inserting at row 20 of the 51-row grid moves old rows 20-49 down to 21-50, drops old row 50,
    // and opens row 20.
    Ins_Row(grid, row);

    const int last = grid.rowCount() - 1;
    const int key = keyColumn(grid);
    for (int r = 1; r < row; ++r)
        QCOMPARE(grid.text(r, key), before.text(r, key));
    // Row r takes the cells of old row r - 1, apart from the renumbered column 0.
    for (int r = row + 1; r <= last; ++r) {
        for (int c = 1; c < grid.columnCount(); ++c)
            QCOMPARE(grid.cell(r, c), before.cell(r - 1, c));
    }
    // The former last row is gone.
    for (int r = 1; r <= last; ++r)
        QVERIFY(grid.text(r, key) != before.text(last, key));
    // The opened row is enabled and empty.
    if (checkBoxGrid)
        QVERIFY(grid.ticked(row, 1));
    else
        QCOMPARE(grid.text(row, 1), QStringLiteral("Y"));
    // The opened row's Enable was checked above, so the emptiness check starts at column 2.
    for (int c = 2; c < grid.columnCount(); ++c)
        QVERIFY(grid.text(row, c).isEmpty());
    // The opened row carries its own number, not the number of the row it pushed down.
    QCOMPARE(grid.text(row, 0), QString::number(row));
}

void RowOperationsTest::insertAtTheLastRowReplacesIt_data()
{
    QTest::addColumn<bool>("checkBoxGrid");
    QTest::newRow("text grid") << false;
    QTest::newRow("check-box grid") << true;
}

void RowOperationsTest::insertAtTheLastRowReplacesIt()
{
    QFETCH(bool, checkBoxGrid);
    const GridModel before = filled(checkBoxGrid);
    GridModel grid = before;
    const int last = grid.rowCount() - 1;
    // Make the last row disabled, so that the fresh row's Enable shows.
    if (checkBoxGrid)
        grid.setTicked(last, 1, false);
    else
        grid.setText(last, 1, QStringLiteral("N"));
    // At the last row there is nothing to push down, so the row is simply replaced by a fresh one.
    Ins_Row(grid, last);
    for (int r = 1; r < last; ++r)
        QCOMPARE(grid.text(r, keyColumn(grid)), before.text(r, keyColumn(grid)));
    // The old key text is gone, and Enable is reset to ticked or "Y".
    QCOMPARE(grid.text(last, keyColumn(grid)), QString());
    if (checkBoxGrid)
        QVERIFY(grid.ticked(last, 1));
    else
        QCOMPARE(grid.text(last, 1), QStringLiteral("Y"));
}

void RowOperationsTest::copyRowOfATextGrid()
{
    GridModel grid = filledVariables();
    // Swap holds a "Y" in the text grid, yet its entry below is still plain text, not a check-box
    // state.
    grid.setText(4, variables::kSwap, QStringLiteral("Y"));
    // The clipboard starts with one stale entry to show that Copy_Row replaces its content.
    tables::RowClipboard clipboard{{QStringLiteral("old"), true}};
    Copy_Row(grid, 4, clipboard);
    // There are 12 entries, one for each column after the number column, as entry c - 1 holds
    // column c.
    QCOMPARE(clipboard.size(), 12);
    for (int c = 1; c < grid.columnCount(); ++c)
        QCOMPARE(clipboard.at(c - 1), (tables::RowClipboardEntry{grid.text(4, c), false}));
    QCOMPARE(clipboard.at(variables::kSwap - 1).text, QStringLiteral("Y"));
}

void RowOperationsTest::copyRowOfACheckBoxGrid()
{
    GridModel grid = filledCertificates();
    grid.setText(3, certificates::kMnemonic, QStringLiteral("plant"));
    tables::RowClipboard clipboard;
    Copy_Row(grid, 3, clipboard); // row 3 is unticked
    // The Enable tick is copied as "N" or "Y" with the flag set, and the text columns are copied
    // with the flag cleared.
    const tables::RowClipboard expected{
        {QStringLiteral("N"), true}, {QStringLiteral("cert3"), false}, {QStringLiteral("plant"), false}};
    QCOMPARE(clipboard, expected);
    // Copying row 2 overwrites the earlier copy, and its tick turns into "Y".
    Copy_Row(grid, 2, clipboard);
    QCOMPARE(clipboard.at(0), (tables::RowClipboardEntry{QStringLiteral("Y"), true}));
}

void RowOperationsTest::pasteChecksInOrder()
{
    GridModel grid = filledCertificates();
    tables::RowClipboard clipboard;
    Copy_Row(grid, 1, clipboard);
    const int freeRow = 5;
    // Row 5 is odd, so it is unticked. It has no mnemonic, and with its certificate cleared it is
    // free.
    grid.setText(freeRow, certificates::kCertificate, QString());

    // Nothing copied in this showing: 1102, even though the clipboard holds a matching row.
    QCOMPARE(checkPaste(grid, freeRow, clipboard, false), PasteCheck::NothingCopied);
    // The fourth argument false wins even on used row 2, so the copied check comes before the fit
    // and in-use checks.
    QCOMPARE(int(pasteMessageText(checkPaste(grid, 2, clipboard, false)).value()), 1102);
    // A row copied in the other editor does not fit: 1101, also onto a used row.
    tables::RowClipboard fromVariables;
    // A variables clipboard holds 12 entries, which do not fit the certificate grid's 3 editable
    // columns.
    Copy_Row(filledVariables(), 1, fromVariables);
    QCOMPARE(checkPaste(grid, 2, fromVariables, true), PasteCheck::ClipboardMismatch);
    QCOMPARE(int(pasteMessageText(PasteCheck::ClipboardMismatch).value()), 1101);
    // An empty clipboard does not fit either, even onto a free row.
    QCOMPARE(checkPaste(grid, freeRow, {}, true), PasteCheck::ClipboardMismatch);
    // Then the in-use question, 1100.
    QCOMPARE(checkPaste(grid, 2, clipboard, true), PasteCheck::RowInUse);
    QCOMPARE(int(pasteMessageText(PasteCheck::RowInUse).value()), 1100);
    QCOMPARE(checkPaste(grid, freeRow, clipboard, true), PasteCheck::Free);
    // Free has no message, so the returned value tests false.
    QVERIFY(!pasteMessageText(PasteCheck::Free));
}

void RowOperationsTest::rowInUse_data()
{
    QTest::addColumn<bool>("checkBoxGrid");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inUse");

    // Column 0 means no cell is edited, so row 2 stays fresh.
    QTest::newRow("text grid, empty row") << false << 0 << QString() << false;
    QTest::newRow("text grid, name") << false << int(variables::kName) << QStringLiteral("x") << true;
    // Text made only of blanks or a tab does not make a text-grid row in use, but a mnemonic with
    // a letter in it does.
    QTest::newRow("text grid, blank name")
        << false << int(variables::kName) << QStringLiteral("   ") << false;
    QTest::newRow("text grid, tab only")
        << false << int(variables::kMnemonic) << QStringLiteral("\t") << false;
    QTest::newRow("text grid, picked type")
        << false << int(variables::kType) << QStringLiteral("Int") << true;
    // A "Y" in Swap does not count, just as the Enable tick does not.
    QTest::newRow("text grid, ticked Swap") << false << int(variables::kSwap) << QStringLiteral("Y") << false;
    QTest::newRow("text grid, mnemonic")
        << false << int(variables::kMnemonic) << QStringLiteral(" a ") << true;
    QTest::newRow("check-box grid, empty row") << true << 0 << QString() << false;
    QTest::newRow("check-box grid, certificate")
        << true << int(certificates::kCertificate) << QStringLiteral("c") << true;
    // In the check-box grid, unlike the text grid, a blank certificate or mnemonic already counts
    // as in use.
    QTest::newRow("check-box grid, blank certificate")
        << true << int(certificates::kCertificate) << QStringLiteral(" ") << true;
    QTest::newRow("check-box grid, blank mnemonic")
        << true << int(certificates::kMnemonic) << QStringLiteral("  ") << true;
}

void RowOperationsTest::rowInUse()
{
    QFETCH(bool, checkBoxGrid);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, inUse);

    GridModel grid = checkBoxGrid ? certificates::layout().freshGrid() : variables::layout().freshGrid();
    // A fresh row has its Enable ticked: check boxes never make a row in use.
    QVERIFY(!isRowInUse(grid, 2));
    if (column > 0)
        grid.setText(2, column, text);
    QCOMPARE(isRowInUse(grid, 2), inUse);
    // The edit of row 2 leaves row 3 free.
    QVERIFY(!isRowInUse(grid, 3));
}

void RowOperationsTest::pasteWritesTextsAndStates()
{
    GridModel grid = certificates::layout().freshGrid();
    // An entry flagged as a check box sets the tick from its text, so "N" unticks Enable.
    Paste_Row(grid, 4,
              {{QStringLiteral("N"), true}, {QStringLiteral("pem"), false}, {QStringLiteral("desc"), false}});
    QVERIFY(!grid.ticked(4, certificates::kEnable));
    QCOMPARE(grid.text(4, certificates::kCertificate), QStringLiteral("pem"));
    QCOMPARE(grid.text(4, certificates::kMnemonic), QStringLiteral("desc"));
    // Empty texts clear the cells, and "Y" ticks Enable again.
    Paste_Row(grid, 4, {{QStringLiteral("Y"), true}, {QString(), false}, {QString(), false}});
    QVERIFY(grid.ticked(4, certificates::kEnable));
    QCOMPARE(grid.text(4, certificates::kCertificate), QString());
    // Pasting never writes column 0.
    QCOMPARE(grid.text(4, 0), QStringLiteral("4"));
}

void RowOperationsTest::pasteOntoItselfLeavesTheRow()
{
    const GridModel before = filledVariables();
    GridModel grid = before;
    tables::RowClipboard clipboard;
    Copy_Row(grid, 7, clipboard);
    // checkPaste reports the row as in use even when the clipboard came from that same row.
    QCOMPARE(checkPaste(grid, 7, clipboard, true), PasteCheck::RowInUse);
    // Pasting a row's own copy back leaves the grid equal to before.
    Paste_Row(grid, 7, clipboard);
    QCOMPARE(grid, before);
    Paste_Row(grid, 8, clipboard);
    // Every column after the number matches row 7, and the number stays 8.
    QCOMPARE(rowTexts(grid, 8).mid(1), rowTexts(before, 7).mid(1));
    QCOMPARE(grid.text(8, 0), QStringLiteral("8"));
}

void RowOperationsTest::enterWalk_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");

    // A grid of 51 rows and 13 columns.
    QTest::newRow("next column") << 3 << 1 << true << kEnterKey << true << 3 << 2;
    // After the last column the walk goes on at column 1 of the next row, skipping the number
    // column.
    QTest::newRow("last column to next row") << 3 << 12 << true << kEnterKey << true << 4 << 1;
    // From the last cell it wraps to the first data cell, (1, 1).
    QTest::newRow("last cell wraps to the first") << 50 << 12 << true << kEnterKey << true << 1 << 1;
    QTest::newRow("last row, not last column") << 50 << 5 << true << kEnterKey << true << 50 << 6;
    // The number column and the header row consume Enter but stay where they are.
    QTest::newRow("number column: consumed, no move") << 4 << 0 << true << kEnterKey << true << 4 << 0;
    QTest::newRow("header row: consumed, no move") << 0 << 5 << true << kEnterKey << true << 0 << 5;
    // With jumping turned off, Enter is not consumed and the position is unchanged.
    QTest::newRow("jump off") << 3 << 1 << false << kEnterKey << false << 3 << 1;
    QTest::newRow("other key") << 3 << 1 << true << int('a') << false << 3 << 1;
    // A line feed (10) is not treated as kEnterKey.
    QTest::newRow("line feed is no Enter") << 3 << 1 << true << 10 << false << 3 << 1;
}

void RowOperationsTest::enterWalk()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(bool, consumed);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);

    // Passes the position, the grid's 51 rows and 13 columns, the enabled flag, and the key.
    const JumpResult result = Jump_Next_Field({row, column}, 51, 13, enabled, key);
    QCOMPARE(result.consumed, consumed);
    QCOMPARE(result.next, (CellPosition{nextRow, nextColumn}));
}

QTEST_GUILESS_MAIN(RowOperationsTest)
#include "test_row_operations.moc"
