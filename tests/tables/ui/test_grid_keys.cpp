/*
 * Drives the table editors' grid with simulated keys and mouse clicks and checks what Ctrl+C,
 * Ctrl+V and Delete do to the cells, the clipboard and the saved file. Each test fills the
 * variables or certificates window through fill, selects a block with selectCells or whole rows
 * with selectRows, presses a key, then reads the grid as the user sees it through shown and
 * shownRow. Expected changes are written as "row,column=text" strings by cellAt and parsed back by
 * expectedCells, and every cell a case does not name must keep its value. Grid positions here
 * count from 1, while QTableWidget calls take 0-based indexes, hence the - 1 offsets. init removes
 * both table files and empties the clipboard before each test, and cleanup fails a test that left
 * a shown message untaken.
 */
#include "app/workspace.h"
#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "editor_fixture.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"
#include "tables/certificates_table.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variables_editor.h"
#include "tables/variables_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tables;

namespace {

using test_support::readAll;
using test_support::writeAll;

// A certificate text over three lines that ends in a newline; copying it must wrap it in quotes,
// and pasting it must keep its line breaks.
const QString kPem = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmg\n-----END CERTIFICATE-----\n");

void pressCopy(EditGrid *grid)
{
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
}

void pressPaste(EditGrid *grid)
{
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
}

// Selects from the first cell to the last as the keyboard does: the first made current, then Shift and
// the arrow keys.
void selectCells(EditGrid *grid, CellPosition first, CellPosition last)
{
    // This cell is the anchor of the Shift-extended selection. Rows are extended first, then
    // columns, which gives the block from first to last; if last lies above or left of first, the
    // loops do nothing and only first is selected.
    grid->setCurrentGridCell(first);
    for (int r = first.row; r < last.row; ++r)
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    for (int c = first.column; c < last.column; ++c)
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
}

// Selects whole rows as the mouse does: a click on the first row's number, a Shift click on the last's.
void selectRows(EditGrid *grid, int first, int last)
{
    // The row numbers are the vertical header. sectionViewportPosition takes a 0-based row, and
    // the point 5 pixels below a section's top, halfway across the header, lands inside that row's
    // number.
    QHeaderView *numbers = grid->verticalHeader();
    const auto numberOf = [numbers](int row) {
        return QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row - 1) + 5);
    };
    // The plain click selects the first row and sets the anchor; the Shift click extends the
    // selection to the last row, taking every row in between.
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, numberOf(first));
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, Qt::ShiftModifier, numberOf(last));
}

// The cell as the user sees it: a state check box "Y" or "N", any other cell its text.
QString shown(const EditGrid *grid, int row, int column)
{
    // item takes 0-based indexes, while row and column here are 1-based, as kind also expects.
    const QTableWidgetItem *cell = grid->item(row - 1, column - 1);
    // A state check box keeps its value in the check state, not in the text, so it is turned into
    // the letters that the clipboard uses.
    if (grid->gridModel().kind(column) == ColumnKind::StateCheckBox)
        return cell->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N");
    return cell->text();
}

QStringList shownRow(const EditGrid *grid, int row)
{
    QStringList cells;
    // Every column from 1 to columnCount inclusive, in order, so the list lines up with one
    // clipboard line.
    for (int c = 1; c <= grid->columnCount(); ++c)
        cells.append(shown(grid, row, c));
    return cells;
}

QStringList rowNumbers(const EditGrid *grid)
{
    QStringList numbers;
    // The labels of the row number header. deleteKey compares them before and after to show that
    // no row was removed or renumbered.
    for (int r = 0; r < grid->rowCount(); ++r)
        numbers.append(grid->verticalHeaderItem(r)->text());
    return numbers;
}

// One cell's expected content, written "row,column=text".
struct Expected
{
    int row;
    int column;
    QString text;
};

QList<Expected> expectedCells(const QStringList &written)
{
    QList<Expected> cells;
    for (const QString &entry : written) {
        // The split is at the first '=', so the text may itself contain '=' or ','. For example
        // "3,2=a=b" gives row 3, column 2 and the text "a=b".
        const qsizetype equals = entry.indexOf(u'=');
        const QStringList at = entry.left(equals).split(u',');
        cells.append({at.at(0).toInt(), at.at(1).toInt(), entry.mid(equals + 1)});
    }
    return cells;
}

QString cellAt(int row, int column, const QString &text)
{
    // cellAt(3, 2, "Pressure") gives "3,2=Pressure", the form that expectedCells reads back.
    return QStringLiteral("%1,%2=").arg(row).arg(column) + text;
}

} // namespace

// The fixture supplies the folder, the workspace paths, the prompt recorder and the two editor
// windows. Each key test runs once per row of its _data slot.
class GridKeysTest : public QObject, private EditorFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyKey_data();
    void copyKey();
    void pasteKey_data();
    void pasteKey();
    void refusedPasteChangesNothing_data();
    void refusedPasteChangesNothing();
    void copiedRowsPasteBack_data();
    void copiedRowsPasteBack();
    void deleteKey_data();
    void deleteKey();
    void pastedRowIsSavedByOk();

private:
    // The variables from kTwoVariables; two certificates, the first unticked and on several lines.
    void fill(bool certificates);
};

void GridKeysTest::initTestCase()
{
    // The texts are loaded once before all the tests run.
    loadDefaultTexts();
}

void GridKeysTest::init()
{
    // Both table files are removed so that each test starts only from what fill writes. The
    // clipboard is emptied so that no text from an earlier test can be pasted.
    QVERIFY(m_dir.isValid());
    useFolder();
    QFile::remove(m_workspace.File_IEC61850_Variables);
    QFile::remove(m_workspace.File_TLS_Known_Cert);
    QGuiApplication::clipboard()->clear();
    makeWindows();
}

void GridKeysTest::cleanup()
{
    dropWindows();
    // Any message box shown during a test must already have been taken by that test; one left over
    // fails here.
    QCOMPARE(m_prompts->takeShown().size(), 0);
    m_prompts.reset();
}

void GridKeysTest::fill(bool certificates)
{
    // The variables file is written before show, so the window opens with the two rows from
    // kTwoVariables.
    if (!certificates) {
        QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kTwoVariables));
        m_variables->show();
        return;
    }
    // The certificates file was removed in init, so the cells are set directly. Row 1 is unticked
    // and gets the multi-line kPem and a mnemonic containing quotes, which a copy must double. Row
    // 2 gets "c2" and keeps its tick.
    m_certificates->show();
    EditGrid *grid = m_certificates->grid();
    grid->item(0, certificates::kEnable - 1)->setCheckState(Qt::Unchecked);
    grid->item(0, certificates::kCertificate - 1)->setText(kPem);
    grid->item(0, certificates::kMnemonic - 1)->setText(QStringLiteral("Gateway \"A\""));
    grid->item(1, certificates::kCertificate - 1)->setText(QStringLiteral("c2"));
}

void GridKeysTest::copyKey_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("right"); // 0: whole rows, selected by their numbers
    QTest::addColumn<QString>("clipboard");
    // Cells in a row are separated by tabs, and each row ends in a newline. An empty cell stays
    // empty between two tabs, as in the whole-row case.
    QTest::newRow("variables, one cell") << false << 1 << int(variables::kName) << 1 << int(variables::kName)
                                         << QStringLiteral("Temperature\n");
    QTest::newRow("variables, block") << false << 1 << int(variables::kName) << 2 << int(variables::kLength)
                                      << QStringLiteral("Temperature\tFloat\t4\nAlarm\tDigital (Bit)\t1\n");
    QTest::newRow("variables, whole rows")
        << false << 1 << 0 << 2 << 0
        << QStringLiteral("Y\tTemperature\tFloat\t4\tY\t0\t\tInt to Float\t0.1\tN\tY\tBoiler\n"
                          "N\tAlarm\tDigital (Bit)\t1\tN\t12\t3\tNone\tNone\tN\tN\t\n");
    // A cell with line breaks is wrapped in double quotes, and a quote inside a cell is doubled,
    // as the whole-row case below shows with the mnemonic.
    QTest::newRow("certificates, certificate on several lines")
        << true << 1 << int(certificates::kCertificate) << 1 << int(certificates::kCertificate)
        << u'"' + kPem + QStringLiteral("\"\n");
    QTest::newRow("certificates, whole rows")
        << true << 1 << 0 << 2 << 0
        << QStringLiteral("N\t\"") + kPem + QStringLiteral("\"\t\"Gateway \"\"A\"\"\"\nY\tc2\t\n");
    // Rows 1 to 3 of the state check box column: row 1 was unticked by fill, and rows 2 and 3 are
    // ticked as the window leaves them.
    QTest::newRow("certificates, check boxes") << true << 1 << int(certificates::kEnable) << 3
                                               << int(certificates::kEnable) << QStringLiteral("N\nY\nY\n");
}

void GridKeysTest::copyKey()
{
    QFETCH(bool, certificates);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, right);
    QFETCH(QString, clipboard);
    fill(certificates);
    EditGrid *grid = window(certificates)->grid();
    // A right of 0 marks a whole-row case, in which top and bottom are the rows to select by their
    // numbers.
    if (right == 0)
        selectRows(grid, top, bottom);
    else
        selectCells(grid, {top, left}, {bottom, right});
    pressCopy(grid);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Copying must not open a cell editor.
    QVERIFY(!grid->isEditing());
}

void GridKeysTest::pasteKey_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("cells"); // every other cell stays as it was
    using namespace variables;
    // Row 3 lies past the two variables that fill writes, so the paste goes into a cell that was
    // never opened or filled.
    QTest::newRow("variables, one value into a cell not opened")
        << false << 3 << int(kName) << QStringLiteral("Pressure")
        << QStringList{cellAt(3, kName, QStringLiteral("Pressure"))};
    // The trailing \r\n ends the single row and adds no empty row below it.
    QTest::newRow("variables, over a value") << false << 2 << int(kName) << QStringLiteral("Level\r\n")
                                             << QStringList{cellAt(2, kName, QStringLiteral("Level"))};
    QTest::newRow("variables, drop-down item")
        << false << 2 << int(kConversion) << QStringLiteral("Float to Int\n")
        << QStringList{cellAt(2, kConversion, QStringLiteral("Float to Int"))};
    // Three rows of two columns, pasted from Type of row 2, fill Type and Length of rows 2 to 4.
    QTest::newRow("variables, 3x2 block from a spreadsheet")
        << false << 2 << int(kType) << QStringLiteral("Int\t2\r\nFloat\t4\r\nDigital (Bit)\t1\r\n")
        << QStringList{
               cellAt(2, kType, QStringLiteral("Int")),           cellAt(2, kLength, QStringLiteral("2")),
               cellAt(3, kType, QStringLiteral("Float")),         cellAt(3, kLength, QStringLiteral("4")),
               cellAt(4, kType, QStringLiteral("Digital (Bit)")), cellAt(4, kLength, QStringLiteral("1"))};
    // With no line end this is one row of three values starting at Swap. The empty middle value
    // clears Swap Word, and "note" goes to Mnemonic.
    QTest::newRow("variables, check boxes and an empty cell")
        << false << 1 << int(kSwap) << QStringLiteral("Y\t\tnote")
        << QStringList{cellAt(1, kSwap, QStringLiteral("Y")), cellAt(1, kSwapWord, QString()),
                       cellAt(1, kMnemonic, QStringLiteral("note"))};
    QTest::newRow("certificates, one value")
        << true << 2 << int(certificates::kMnemonic) << QStringLiteral("Gateway B")
        << QStringList{cellAt(2, certificates::kMnemonic, QStringLiteral("Gateway B"))};
    // The quoted certificate spans several lines but fills a single cell. The empty first value of
    // the last row leaves row 5's state box unticked, so it is shown as "N".
    QTest::newRow("certificates, 3x2 block with a quoted certificate")
        << true << 3 << int(certificates::kEnable)
        << QStringLiteral("N\tc3\nY\t\"") + kPem + QStringLiteral("\"\n\tc5\n")
        << QStringList{cellAt(3, certificates::kEnable, QStringLiteral("N")),
                       cellAt(3, certificates::kCertificate, QStringLiteral("c3")),
                       cellAt(4, certificates::kEnable, QStringLiteral("Y")),
                       cellAt(4, certificates::kCertificate, kPem),
                       cellAt(5, certificates::kEnable, QStringLiteral("N")),
                       cellAt(5, certificates::kCertificate, QStringLiteral("c5"))};
}

void GridKeysTest::pasteKey()
{
    QFETCH(bool, certificates);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, cells);
    fill(certificates);
    EditGrid *grid = window(certificates)->grid();
    // Every row is captured as shown, so that any cell a case does not name can be checked for
    // being unchanged.
    QList<QStringList> before;
    for (int r = 1; r <= grid->rowCount(); ++r)
        before.append(shownRow(grid, r));
    QGuiApplication::clipboard()->setText(clipboard);
    grid->setCurrentGridCell({row, column});
    pressPaste(grid);
    QVERIFY(!grid->isEditing());
    // The expected grid is the capture with the named cells replaced.
    QList<QStringList> expected = before;
    for (const Expected &cell : expectedCells(cells))
        expected[cell.row - 1][cell.column - 1] = cell.text;
    for (int r = 1; r <= grid->rowCount(); ++r)
        QCOMPARE(shownRow(grid, r), expected.at(r - 1));
    // The pasted cells are the selection, as a spreadsheet leaves them.
    const Expected last = expectedCells(cells).constLast();
    QVERIFY(grid->selectedGridRange() == (CellRange{row, column, last.row, last.column}));
}

void GridKeysTest::refusedPasteChangesNothing_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");
    using namespace variables;
    QTest::newRow("variables, drop-down value")
        << false << 1 << int(kType) << QStringLiteral("Int\t4\r\nInteger\t2\r\n")
        << QStringLiteral(
               "Nothing was pasted. Row 2, column \"Type\": \"Integer\" is not a value of this column; it "
               "takes \"Int\", \"Float\", \"Digital (Bit)\" or an empty cell.");
    QTest::newRow("variables, number")
        << false << 1 << int(kType) << QStringLiteral("Int\t4\r\nFloat\tfour\r\n")
        << QStringLiteral(
               "Nothing was pasted. Row 2, column \"Length\": \"four\" is not a value of this column; it "
               "takes a whole number from 1 to 4 or an empty cell.");
    // Three rows from row 49 would need rows 49 to 51, one more than the 50 rows of the variables
    // grid.
    QTest::newRow("variables, past the last row")
        << false << 49 << int(kName) << QStringLiteral("a\nb\nc\n")
        << QStringLiteral("Nothing was pasted. The 3 rows from row 49 run past the last row, 50.");
    // Three values from Swap Word need one column past Mnemonic, which is the last column.
    QTest::newRow("variables, past the last column")
        << false << 1 << int(kSwapWord) << QStringLiteral("N\tnote\textra\n")
        << QStringLiteral(
               "Nothing was pasted. The 3 columns from column \"Swap Word\" run past the last column, "
               "\"Mnemonic\".");
    QTest::newRow("certificates, check box")
        << true << 2 << int(certificates::kEnable) << QStringLiteral("yes\tc2\n")
        << QStringLiteral(
               "Nothing was pasted. Row 2, column \"Enable\": \"yes\" is not a value of this column; it "
               "takes \"Y\", \"N\" or an empty cell.");
    // The quoted "a\nb" is one cell, so the clipboard holds three rows, not four; starting at row
    // 9 they would need row 11 of a 10-row grid.
    QTest::newRow("certificates, past the last row")
        << true << 9 << int(certificates::kCertificate) << QStringLiteral("\"a\nb\"\nc\nd\n")
        << QStringLiteral("Nothing was pasted. The 3 rows from row 9 run past the last row, 10.");
    QTest::newRow("certificates, past the last column")
        << true << 1 << int(certificates::kCertificate) << QStringLiteral("a\tb\tc")
        << QStringLiteral(
               "Nothing was pasted. The 3 columns from column \"Certificate\" run past the last column, "
               "\"Mnemonic\".");
}

void GridKeysTest::refusedPasteChangesNothing()
{
    QFETCH(bool, certificates);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    fill(certificates);
    EditGrid *grid = window(certificates)->grid();
    // The model copy and the spy together prove that a refused paste neither changes the content
    // nor writes any item on the way, not even to restore it afterwards.
    const GridModel before = grid->gridModel();
    QSignalSpy changes(grid, &QTableWidget::itemChanged);
    QGuiApplication::clipboard()->setText(clipboard);
    grid->setCurrentGridCell({row, column});
    pressPaste(grid);
    // Exactly one box must be shown: an error carrying the case's message.
    const QList<AnsweringPrompts::Shown> shownBoxes = m_prompts->takeShown();
    QCOMPARE(shownBoxes.size(), 1);
    QCOMPARE(shownBoxes.at(0).kind, messages::Kind::Error);
    QCOMPARE(shownBoxes.at(0).text, message);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(grid->gridModel(), before);
    QVERIFY(!grid->isEditing());
}

void GridKeysTest::copiedRowsPasteBack_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::newRow("variables") << false;
    QTest::newRow("certificates") << true;
}

void GridKeysTest::copiedRowsPasteBack()
{
    QFETCH(bool, certificates);
    fill(certificates);
    EditGrid *grid = window(certificates)->grid();
    // The rows are copied by their numbers and pasted from column 1 of row 5. Every cell must read
    // back the same, and no message may appear.
    selectRows(grid, 1, 2);
    pressCopy(grid);
    grid->setCurrentGridCell({5, 1});
    pressPaste(grid);
    QVERIFY(m_prompts->takeShown().isEmpty());
    QCOMPARE(shownRow(grid, 5), shownRow(grid, 1));
    QCOMPARE(shownRow(grid, 6), shownRow(grid, 2));
    // The certificate's lines and the mnemonic's quotes came back as they were.
    if (certificates)
        QCOMPARE(shown(grid, 5, certificates::kCertificate), kPem);
}

void GridKeysTest::deleteKey_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("right"); // 0: whole rows, selected by their numbers
    // Columns Enable to Type of rows 1 and 2 cover both kinds of check box and drop-down.
    QTest::newRow("variables, block with check boxes and drop-downs")
        << false << 1 << int(variables::kEnable) << 2 << int(variables::kType);
    QTest::newRow("variables, whole row") << false << 2 << 0 << 2 << 0;
    QTest::newRow("certificates, whole rows") << true << 1 << 0 << 2 << 0;
    QTest::newRow("certificates, one cell")
        << true << 1 << int(certificates::kCertificate) << 1 << int(certificates::kCertificate);
}

void GridKeysTest::deleteKey()
{
    QFETCH(bool, certificates);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, right);
    fill(certificates);
    EditGrid *grid = window(certificates)->grid();
    QList<QStringList> before;
    for (int r = 1; r <= grid->rowCount(); ++r)
        before.append(shownRow(grid, r));
    // The row labels must be the same after Delete: it empties cells and never removes rows.
    const QStringList numbers = rowNumbers(grid);
    // Whole rows clear every column, so the block is widened to the full width for the check
    // below.
    if (right == 0) {
        selectRows(grid, top, bottom);
        left = 1;
        right = grid->columnCount();
    } else {
        selectCells(grid, {top, left}, {bottom, right});
    }
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY(!grid->isEditing());
    for (int r = 1; r <= grid->rowCount(); ++r) {
        for (int c = 1; c <= grid->columnCount(); ++c) {
            const bool cleared = r >= top && r <= bottom && c >= left && c <= right;
            const bool stateBox = grid->gridModel().kind(c) == ColumnKind::StateCheckBox;
            // A cleared check box is unticked; a text check box and every other cell left empty.
            const QString expected = !cleared   ? before.at(r - 1).at(c - 1)
                                     : stateBox ? QStringLiteral("N")
                                                : QString();
            QCOMPARE(shown(grid, r, c), expected);
        }
    }
    QCOMPARE(rowNumbers(grid), numbers);
}

void GridKeysTest::pastedRowIsSavedByOk()
{
    // No variables file exists after init, so the paste goes into the first row of a window opened
    // without one.
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    // A row as a spreadsheet copies it, with a blank Start Bit and Swap Word.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Y\tPressure\tInt\t2\tN\t100\t\tNone\t0,5\tY\t\tbar\r\n"));
    // The twelve pasted values fill row 1 from its first column to its last.
    grid->setCurrentGridCell({1, 1});
    pressPaste(grid);
    // OK must write the grid to the variables file and close the window. The file must hold
    // exactly the pasted row, with blank cells as empty attributes and the factor "0,5" as it was
    // pasted.
    auto *ok = m_variables->findChild<ImageButton *>(QStringLiteral("Btn_OK"));
    QVERIFY(ok);
    ok->click();
    QVERIFY(!m_variables->isVisible());
    QCOMPARE(readAll(m_workspace.File_IEC61850_Variables),
             QByteArray("<IEC61850_Variables><row Enable=\"Y\" Name=\"Pressure\" Type=\"Int\" Length=\"2\" "
                        "ReadOnly=\"N\" Position=\"100\" StartBit=\"\" Conversion=\"None\" "
                        "MultiplicationFactor=\"0,5\" Swap=\"Y\" SwapWord=\"\" Mnemonic=\"bar\"/>"
                        "</IEC61850_Variables><!--SW_VERSION = 1.001-->"));
}

// Builds a main that creates the application and runs each private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(GridKeysTest)
#include "test_grid_keys.moc"
