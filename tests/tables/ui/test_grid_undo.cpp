/*
 * Checks the grid's undo and redo: each kind of edit in the variables and certificates windows
 * becomes one step, which Ctrl+Z takes back and Ctrl+Y or Ctrl+Shift+Z puts back, with the changed
 * cells selected. make performs each Edit as a user would, through keys, the clipboard and
 * buttons, with prompts answered in advance through m_prompts. everyEditUndoesAndRedoes compares
 * the grid model as loaded, edited, undone and redone. The other tests check that undo keys inside
 * an open cell editor act on its text, that the close question follows the content rather than the
 * number of steps, that overlap marks and the data map follow undo, and that each opening starts
 * with no steps.
 */
#include "app/workspace.h"
#include "common/program_info.h"
#include "editor_fixture.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"
#include "tables/certificates_table.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/data_map_view.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variable_marks.h"
#include "tables/ui/variables_editor.h"
#include "tables/variables_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tables;

namespace {

using test_support::writeAll;

// Row 2 is enabled with "y": shown ticked, marked as a row the device does not get.
const QByteArray kTwoCertificates =
    "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"C1\" Mnemonic=\"A\"/>"
    "<row Enable=\"y\" Certificate=\"C2\" Mnemonic=\"B\"/></TLS_Server_Known_Cert>";

// Tab saves the cell and opens the next one's editor; Esc closes that without a change.
void saveCellWithTab()
{
    // After Tab the focus is in the next cell's editor, whose parent is the grid's viewport and
    // whose grandparent is the grid itself. If the focus is anywhere else, the cast gives null and
    // no Esc is sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *grid = qobject_cast<EditGrid *>(QApplication::focusWidget()->parentWidget()->parentWidget());
    if (grid && grid->isEditing())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Each key goes to the widget that has the focus at that moment, as a keyboard's does.
void typeIntoFocus(const QString &text)
{
    // The focus is read again for every character, and each character is sent as its Latin-1 key.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

void undo(QWidget *target)
{
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
}

// shiftZ chooses between the two redo keys so that the data rows can test both.
void redo(QWidget *target, bool shiftZ)
{
    if (shiftZ)
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
}

void click(QWidget *window, const char *button)
{
    // QVERIFY2 returns from this helper only, failing the test with the button's name as the
    // message.
    auto *found = window->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY2(found, button);
    found->click();
}

// The smallest block around the cells where two grids differ.
CellRange differingCells(const GridModel &a, const GridModel &b)
{
    // The range starts inverted, with top and left at the largest values and bottom and right at
    // 0, so the first differing cell sets all four. If only cell (2,3) differs, the result is
    // {2,3,2,3}; if nothing differs, the range stays inverted.
    CellRange range{a.rowCount(), a.columnCount(), 0, 0};
    for (int r = 1; r < a.rowCount(); ++r) {
        for (int c = 1; c < a.columnCount(); ++c) {
            if (a.cell(r, c) == b.cell(r, c))
                continue;
            range = {std::min(range.top, r), std::min(range.left, c), std::max(range.bottom, r),
                     std::max(range.right, c)};
        }
    }
    return range;
}

// The kinds of change that make can perform; each data row pairs one of them with the window it
// belongs to.
enum class Edit {
    TypedCell,
    TextCheckBox,
    StateCheckBox,
    DropDown,
    BlockPaste,
    DeleteKey,
    DeleteRow,
    InsertRow,
    PasteRow,
    ImportCsv,
    MultiLineCell,
};

} // namespace

// Each test opens its window through open, which waits until the window is active so that keys
// sent to the focus reach it.
class GridUndoTest : public QObject, private EditorFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditUndoesAndRedoes_data();
    void everyEditUndoesAndRedoes();
    void keysInsideAnOpenEditorUndoItsTyping();
    void askingFollowsTheContentNotTheSteps();
    void warningMarksFollowUndo();
    void stepsStartAfreshAtEveryOpening();

private:
    void open(bool certificates);
    void make(Edit edit, EditGrid *grid);
};

void GridUndoTest::initTestCase()
{
    loadDefaultTexts();
}

void GridUndoTest::init()
{
    QVERIFY(m_dir.isValid());
    useFolder();
    // Both files are written before the windows are made, so each test starts from two known rows
    // in either window.
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kTwoVariables));
    QVERIFY(writeAll(m_workspace.File_TLS_Known_Cert, kTwoCertificates));
    makeWindows();
}

void GridUndoTest::cleanup()
{
    dropWindows();
    m_prompts.reset();
}

void GridUndoTest::open(bool certificates)
{
    // The window must be active for QApplication::focusWidget, which the key helpers follow, to
    // lie inside it. Then the grid takes the focus so that the first key goes to it.
    TableEditor *editor = window(certificates);
    editor->show();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    editor->grid()->setFocus();
}

void GridUndoTest::make(Edit edit, EditGrid *grid)
{
    // The grid's top-level window is the editor that holds the buttons used by the row and import
    // cases.
    TableEditor *editor = qobject_cast<TableEditor *>(grid->window());
    switch (edit) {
    case Edit::TypedCell:
        // Row 3 is empty after the file's two rows. F2 opens its Name editor, and Tab saves the
        // typed text.
        grid->setCurrentGridCell({3, variables::kName});
        QTest::keyClick(grid, Qt::Key_F2);
        typeIntoFocus(QStringLiteral("Level"));
        saveCellWithTab();
        break;
    case Edit::TextCheckBox:
        // Space toggles a Y/N text check box without opening an editor.
        grid->setCurrentGridCell({2, variables::kSwapWord});
        QTest::keyClick(grid, Qt::Key_Space);
        break;
    case Edit::StateCheckBox:
        grid->setCurrentGridCell({2, certificates::kEnable});
        QTest::keyClick(grid, Qt::Key_Space);
        break;
    case Edit::DropDown:
        // F2 opens a combo box on the drop-down cell, Down picks the next item, and Tab saves that
        // choice.
        grid->setCurrentGridCell({1, variables::kConversion});
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        saveCellWithTab();
        break;
    case Edit::BlockPaste:
        // Two rows of three columns, pasted from Name of row 2, change rows 2 and 3 in a single
        // step.
        QGuiApplication::clipboard()->setText(QStringLiteral("Flow\tInt\t2\nLevel\tFloat\t4\n"));
        grid->setCurrentGridCell({2, variables::kName});
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        break;
    case Edit::DeleteKey:
        // Shift+Down and Shift+Right make a 2x2 block from Name of row 1, which Delete then
        // empties.
        grid->setCurrentGridCell({1, variables::kName});
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Delete);
        break;
    case Edit::DeleteRow:
        grid->setCurrentGridCell({1, 2});
        // The yes answer is queued before the click that asks for it, and the one question shown
        // is then taken off the list.
        m_prompts->answerNextQuestion(true);
        click(editor, "Btn_DelRow");
        QCOMPARE(m_prompts->takeShown().size(), 1);
        break;
    case Edit::InsertRow:
        grid->setCurrentGridCell({1, 2});
        click(editor, "Btn_InsRow");
        break;
    case Edit::PasteRow:
        // Row 1 is copied and pasted over row 4.
        grid->setCurrentGridCell({1, 2});
        click(editor, "Btn_CopyRow");
        grid->setCurrentGridCell({4, 2});
        click(editor, "Btn_PasteRow");
        break;
    case Edit::ImportCsv: {
        // A CSV file with semicolon separators whose header names five of the columns. Both the
        // yes answer and the file to choose are queued before the import button is clicked.
        const QString csv = m_dir.filePath(QStringLiteral("import.csv"));
        QVERIFY(writeAll(csv, "\xEF\xBB\xBFName;Position;Length;Conversion;MultiplicationFactor\r\n"
                              "Neu;100;2;None;0,5\r\n"));
        m_prompts->answerNextQuestion(true);
        m_prompts->answerNextFile(csv);
        click(editor, "Btn_ImportCSV");
        QCOMPARE(m_prompts->takeShown().size(), 1);
        break;
    }
    case Edit::MultiLineCell:
        // Ctrl+End puts the cursor at the end of the certificate text, and Return starts a new
        // line, so the cell grows by a line reading "END".
        grid->setCurrentGridCell({1, certificates::kCertificate});
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeIntoFocus(QStringLiteral("END"));
        saveCellWithTab();
        break;
    }
    // The test waits until the editor has closed, then gives the grid the focus so that undo keys
    // go to the grid and not to an editor.
    QTRY_VERIFY(!grid->isEditing());
    grid->setFocus();
}

void GridUndoTest::everyEditUndoesAndRedoes_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("shiftZ"); // which redo key: Ctrl+Shift+Z or Ctrl+Y
    QTest::newRow("variables, typed cell") << false << Edit::TypedCell << false;
    QTest::newRow("variables, Y/N check box") << false << Edit::TextCheckBox << true;
    QTest::newRow("variables, drop-down choice") << false << Edit::DropDown << false;
    QTest::newRow("variables, block paste") << false << Edit::BlockPaste << true;
    QTest::newRow("variables, Delete on cells") << false << Edit::DeleteKey << false;
    QTest::newRow("variables, Delete Row") << false << Edit::DeleteRow << true;
    QTest::newRow("variables, Insert Row") << false << Edit::InsertRow << false;
    QTest::newRow("variables, Paste Row") << false << Edit::PasteRow << true;
    QTest::newRow("variables, Import CSV") << false << Edit::ImportCsv << false;
    QTest::newRow("certificates, multi-line cell") << true << Edit::MultiLineCell << true;
    QTest::newRow("certificates, Enable box") << true << Edit::StateCheckBox << false;
    QTest::newRow("certificates, Delete Row") << true << Edit::DeleteRow << false;
    QTest::newRow("certificates, Insert Row") << true << Edit::InsertRow << true;
}

void GridUndoTest::everyEditUndoesAndRedoes()
{
    QFETCH(bool, certificates);
    QFETCH(Edit, edit);
    QFETCH(bool, shiftZ);
    open(certificates);
    TableEditor *editor = window(certificates);
    EditGrid *grid = editor->grid();
    // Each kind of edit must make exactly one step, however many cells or rows it changes.
    const GridModel loaded = grid->gridModel();
    make(edit, grid);
    const GridModel edited = grid->gridModel();
    QVERIFY(edited != loaded);
    QCOMPARE(grid->undoStack().count(), 1);
    const CellRange changed = differingCells(loaded, edited);

    // The current cell is first moved away from the change, so the selection after undo cannot be
    // left over from the edit.
    grid->setCurrentGridCell({grid->rowCount(), 1}); // away from the change
    undo(grid);
    QCOMPARE(grid->gridModel(), loaded);
    // The changed cells are selected, the first of them current.
    QCOMPARE(grid->selectedGridRange(), std::optional<CellRange>(changed));
    QCOMPARE(grid->currentGridCell(), (CellPosition{changed.top, changed.left}));
    redo(grid, shiftZ);
    QCOMPARE(grid->gridModel(), edited);
    QCOMPARE(grid->selectedGridRange(), std::optional<CellRange>(changed));
    // The other redo key must give the same result.
    undo(grid);
    redo(grid, !shiftZ);
    QCOMPARE(grid->gridModel(), edited);

    // Back to the file's content: Cancel closes without a question.
    undo(grid);
    QCOMPARE(grid->gridModel(), loaded);
    if (certificates) // the mark of the row the device does not get is back with it
        QCOMPARE(grid->item(1, 0)->toolTip(), m_texts[lang::TextId::RowNotCompiledHint]);
    click(editor, "Btn_Cancel");
    QVERIFY(!editor->isVisible());
    QCOMPARE(m_prompts->takeShown().size(), 0);
}

void GridUndoTest::keysInsideAnOpenEditorUndoItsTyping()
{
    open(false);
    EditGrid *grid = m_variables->grid();
    // Clearing the Mnemonic of row 1 makes one grid step. If the undo keys in the cell editor
    // reached the grid, this step would be taken back and "Boiler" would return.
    grid->setCurrentGridCell({1, variables::kMnemonic});
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->undoStack().count(), 1);

    grid->setCurrentGridCell({2, variables::kName});
    QTest::keyClick(grid, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    // end(false) moves the cursor to the end without selecting, so the typed X is appended.
    line->end(false);
    typeIntoFocus(QStringLiteral("X"));
    QCOMPARE(line->text(), QStringLiteral("AlarmX"));
    undo(line);
    QCOMPARE(line->text(), QStringLiteral("Alarm"));
    redo(line, false);
    QCOMPARE(line->text(), QStringLiteral("AlarmX"));
    undo(line);
    // The first undo removes the X. The second finds nothing left in the line edit, yet the editor
    // stays open, and the Mnemonic cleared earlier stays empty.
    undo(line); // nothing left in the editor: it is still the editor's key, not the grid's
    QVERIFY(grid->isEditing());
    QCOMPARE(grid->gridModel().text(1, variables::kMnemonic), QString());
    // The cell is saved with its text unchanged, so it adds no step.
    saveCellWithTab();
    QTRY_VERIFY(!grid->isEditing());
    QCOMPARE(grid->undoStack().count(), 1); // the edit that changed nothing is no step

    // Outside the editor the key is the grid's again.
    undo(grid);
    QCOMPARE(grid->gridModel().text(1, variables::kMnemonic), QStringLiteral("Boiler"));
}

void GridUndoTest::askingFollowsTheContentNotTheSteps()
{
    open(false);
    EditGrid *grid = m_variables->grid();
    // Ctrl+A selects the old name so that the typed name replaces it.
    const auto typeName = [grid](const QString &name) {
        grid->setCurrentGridCell({1, variables::kName});
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(name);
        saveCellWithTab();
        QTRY_VERIFY(!grid->isEditing());
    };
    typeName(QStringLiteral("Pressure"));
    // Changed: Cancel asks, and No keeps the window.
    click(m_variables.get(), "Btn_Cancel");
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QVERIFY(m_variables->isVisible());

    // Typed back to what the file holds: two steps, but no difference, so no question.
    typeName(QStringLiteral("Temperature"));
    QCOMPARE(grid->undoStack().count(), 2);
    // Esc on the window closes it just as Cancel does.
    QTest::keyClick(m_variables.get(), Qt::Key_Escape);
    QVERIFY(!m_variables->isVisible());
    QCOMPARE(m_prompts->takeShown().size(), 0);
}

void GridUndoTest::warningMarksFollowUndo()
{
    open(false);
    EditGrid *grid = m_variables->grid();
    // The data map is opened so that its view can be checked for the overlap.
    click(m_variables.get(), "Btn_DataMap");
    // A third variable over the bytes of the first.
    QGuiApplication::clipboard()->setText(QStringLiteral("Y\tLevel\tFloat\t4\tN\t2\n"));
    // Temperature covers positions 0 to 3, and Level, from position 2 with length 4, covers 2 to
    // 5. Entry 2 of the data map must therefore show a conflict, and both rows' Position cells
    // must be marked.
    grid->setCurrentGridCell({3, variables::kEnable});
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    const auto sharedByte = [this] { return m_variables->dataMap()->view()->map().at(2).conflict; };
    // QTRY_VERIFY waits for the marks, which may appear only after the paste has returned.
    QTRY_VERIFY(variable_marks::isMarked(*grid, 1, variables::kPosition));
    QVERIFY(variable_marks::isMarked(*grid, 3, variables::kPosition));
    QVERIFY(sharedByte());

    // Undo must remove the third row, its marks and the conflict together; redo must bring them
    // back.
    undo(grid);
    QTRY_VERIFY(!variable_marks::isMarked(*grid, 1, variables::kPosition));
    QVERIFY(!variable_marks::isMarked(*grid, 3, variables::kPosition));
    QVERIFY(!sharedByte());
    redo(grid, false);
    QTRY_VERIFY(variable_marks::isMarked(*grid, 1, variables::kPosition));
    QVERIFY(sharedByte());
}

void GridUndoTest::stepsStartAfreshAtEveryOpening()
{
    open(true);
    EditGrid *grid = m_certificates->grid();
    // The Mnemonic is cleared, and Cancel, answered yes, closes the window without keeping the
    // change.
    grid->setCurrentGridCell({1, certificates::kMnemonic});
    QTest::keyClick(grid, Qt::Key_Delete);
    m_prompts->answerNextQuestion(true);
    click(m_certificates.get(), "Btn_Cancel");
    QCOMPARE(m_prompts->takeShown().size(), 1);

    // After the window is opened again there are no steps, so undo leaves the reloaded content as
    // it is.
    open(true);
    const GridModel loaded = grid->gridModel();
    QCOMPARE(grid->undoStack().count(), 0);
    undo(grid);
    QCOMPARE(grid->gridModel(), loaded);
}

// Builds a main that creates the application and runs each private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(GridUndoTest)
#include "test_grid_undo.moc"
