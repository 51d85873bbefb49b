/*
 * Drives the IEC61850 variables editor and the TLS known-certificates editor through Qt Test the
 * way a user would: it clicks named ImageButtons, types into whichever widget has the focus, and
 * then reads back grid cells, the XML files the editors load and save, and the message boxes they
 * raise. Every test slot runs between init, which resets the shared workspace, deletes both files
 * and builds fresh windows, and cleanup, which drops the windows and requires that every box shown
 * was taken. Prompts go through AnsweringPrompts: a test queues the answer to the next question
 * before the click that asks it, and afterwards takes the list of boxes shown. Cells are addressed
 * two ways. CellPosition, GridModel and the column constants count from 1, while
 * QTableWidget::item counts from 0, so item(r - 1, c - 1) is the recurring translation.
 */
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "editor_fixture.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"
#include "tables/certificates_table.h"
#include "tables/row_operations.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variables_editor.h"
#include "tables/variables_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using lang::TextId;

using namespace tables;

namespace {

using test_support::readAll;
using test_support::writeAll;

// What a keyboard does: each key goes to the widget that has the focus at that moment.
void typeIntoFocus(const QString &text)
{
    // The focus is looked up again for each character. After the first click or key a cell editor
    // can take the focus, and the later keys must reach that editor rather than the grid.
    for (const QChar character : text) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, character.toLatin1());
    }
}

// Two single clicks on a cell, as a user selects it and clicks it again to edit.
void clickTwice(EditGrid *grid, int row, int column)
{
    // The row and column come in 1-based, as in CellPosition. For example, clickTwice(grid, 1,
    // variables::kName) clicks the centre of item(0, kName - 1). The clicks go to the viewport
    // because that widget receives the table's mouse events.
    const QPoint centre = grid->visualRect(grid->model()->index(row - 1, column - 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

void click(QWidget *window, const char *button)
{
    // Buttons are found by objectName. If none matches, QVERIFY2 fails the test with the name as
    // its message and returns only from this helper.
    auto *found = window->findChild<ImageButton *>(QLatin1String(button));
    QVERIFY2(found, button);
    found->click();
}

// OK on the certificates editor holding texts that are no certificates: the question whether to save
// them anyway is answered Yes and set aside; the other boxes are returned.
QList<AnsweringPrompts::Shown> clickOkSavingAnyway(QWidget *window, AnsweringPrompts &prompts)
{
    // The answer must be queued before the click, because the question is asked while the OK click
    // is being handled.
    prompts.answerNextQuestion(true);
    click(window, "Btn_OK");
    QList<AnsweringPrompts::Shown> shown = prompts.takeShown();
    // Every Question box is dropped, so only the errors and warnings from the save stay for the
    // caller to check.
    shown.removeIf([](const AnsweringPrompts::Shown &box) { return box.kind == messages::Kind::Question; });
    return shown;
}

} // namespace

// Each private slot is one Qt Test case, or its _data table. The windows, workspace, prompts,
// texts and temporary folder come from the privately inherited EditorFixture.
class TableEditorsTest : public QObject, private EditorFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void variablesWindowLayout();
    void certificatesWindowLayout();
    void showingLoadsTheFile();
    void deleteRowAsksWithTheRowNumber_data();
    void deleteRowAsksWithTheRowNumber();
    void insertRowOpensAnEnabledRow();
    void rowsTheDeviceDoesNotGetAreMarked_data();
    void rowsTheDeviceDoesNotGetAreMarked();
    void nameCellTakesOnlyWhatTheDeviceStores();
    void pasteOntoAUsedRowAsks();
    void pasteNeedsACopyInThisShowing();
    void pasteOfARowFromTheOtherEditorIsRefused();
    void failedValidationKeepsTheWindowOpen();
    void okSavesAndCloses();
    void cancelDiscardsTheEdits();
    void failedSaveKeepsTheWindowOpen();
    void tooManyRowsWarns();
    void malformedFileKeepsTheEditorClosed_data();
    void malformedFileKeepsTheEditorClosed();
    void mainWindowStepLoadsOnce();
    void enterWalksTheCells();
    void enterEndsAnEditAndWalksOn();
    void enterWithTheJumpOffReachesTheGrid();
    void escapeKeepsTheEdits();
    void headerDoubleClickAutoSizes_data();
    void headerDoubleClickAutoSizes();
    void clickOnANumberSelectsTheRow();
    void checkBoxCellsToggle();
    void dropDownsWriteTheirItems();
    void certificateEditorKeepsLines();
    void pasteKeyOnACertificateCellKeepsLines();
    void languageChangeReachesHeadersAndHints();
    void quickClickClickTypeKeepsEveryCharacter_data();
    void quickClickClickTypeKeepsEveryCharacter();
    void certificateCellTabSavesAndMovesOn();
    void escapeOutsideACellAsksLikeCancel_data();
    void escapeOutsideACellAsksLikeCancel();
    void okAsksBeforeDroppingRowsAfterABlankName_data();
    void okAsksBeforeDroppingRowsAfterABlankName();
};

void TableEditorsTest::initTestCase()
{
    // This runs once for the whole run. The layout tests compare against the default English
    // captions and hints.
    loadDefaultTexts();
}

void TableEditorsTest::init()
{
    // Every test writes its files inside this temporary folder, so a folder that failed to be
    // created must stop the test at once.
    QVERIFY(m_dir.isValid());
    useFolder();
    // The row clipboard lives in the workspace and is shared by both editors. A row copied in an
    // earlier test would otherwise let a paste succeed here.
    m_workspace.Row_Clipboard.clear();
    // The Enter jump and the header auto-size start off. The tests that need either one switch it
    // on themselves.
    m_workspace.enable_jump_field_tables = false;
    m_workspace.Double_Click_Auto_Size = false;
    // With both files gone, each editor opens on an empty grid. Several tests later check that the
    // file does not exist, as proof that nothing was saved.
    QFile::remove(m_workspace.File_IEC61850_Variables);
    QFile::remove(m_workspace.File_TLS_Known_Cert);
    // The windows are built only after the workspace settings above are reset.
    makeWindows();
}

void TableEditorsTest::cleanup()
{
    dropWindows();
    // Any box the test raised but did not take with takeShown fails the test here, so an
    // unexpected message cannot go unnoticed.
    QCOMPARE(m_prompts->takeShown().size(), 0);
    m_prompts.reset();
}

void TableEditorsTest::variablesWindowLayout()
{
    TFIEC61850_Variables *window = m_variables.get();
    QCOMPARE(window->objectName(), QStringLiteral("FIEC61850_Variables"));
    QCOMPARE(window->size(), QSize(1155, 337));
    QCOMPARE(window->windowTitle(), QStringLiteral("Set Variables Access for IEC61850"));
    auto *grid = window->findChild<EditGrid *>(QStringLiteral("ACG"));
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 50);
    QCOMPARE(grid->columnCount(), 12);
    QCOMPARE(grid->horizontalHeader()->height(), 22);
    QCOMPARE(grid->verticalHeader()->width(), 40);
    // These widths are for the 0-based columns 0 to 11 and add up to 1053 pixels. Together with
    // the 40-pixel number header that is 1093, which fits inside the 1155-wide window.
    const int widths[] = {50, 250, 80, 65, 65, 80, 60, 75, 75, 45, 80, 128};
    for (int c = 0; c < 12; ++c)
        QCOMPARE(grid->columnWidth(c), widths[c]);
    // Header items are 0-based, so index 2 is the third column, Type, and index 6 is the seventh,
    // Start Bit.
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Type"));
    QCOMPARE(grid->horizontalHeaderItem(6)->text(), QStringLiteral("Start Bit"));
    QCOMPARE(
        grid->horizontalHeaderItem(6)->toolTip(),
        QStringLiteral("Select the bit to set in the Internal Data Array (Valid only for Digital (Bit))"));
    QCOMPARE(window->Hint_List().size(), 12);
    QCOMPARE(window->Hint_List().at(11), QStringLiteral("Insert the Description of IEC61850 Variable"));
    // Only the first column, the Enable check box, is tinted. The last column, the description,
    // keeps a white background.
    QCOMPARE(grid->item(0, 0)->background().color(), QColor(0xFF, 0xD8, 0xB0));
    QCOMPARE(grid->item(0, 11)->background().color(), QColor(Qt::white));
    // Column 4 is a centred check-box column. The name column in index 1 is left-aligned text.
    QCOMPARE(grid->item(0, 4)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(grid->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

    // Only Copy Row and Paste Row show their hints; the others keep theirs unshown.
    const struct
    {
        const char *name;
        const char *caption;
        bool shown;
    } buttons[] = {{"Btn_OK", "OK", false},
                   {"Btn_Cancel", "Cancel", false},
                   {"Btn_DelRow", "Delete Row", false},
                   {"Btn_InsRow", "Insert Row", false},
                   {"Btn_CopyRow", "Copy Row", true},
                   {"Btn_PasteRow", "Paste Row", true}};
    // Each button must have its caption, a non-empty hint and the fixed 110 by 28 size. Its
    // tooltip must equal the hint for Copy Row and Paste Row and be empty for the others.
    for (const auto &button : buttons) {
        auto *found = window->findChild<ImageButton *>(QLatin1String(button.name));
        QVERIFY2(found, button.name);
        QCOMPARE(found->text(), QLatin1String(button.caption));
        QVERIFY(!found->hint().isEmpty());
        QCOMPARE(found->toolTip(), button.shown ? found->hint() : QString());
        QCOMPARE(found->size(), QSize(110, 28));
    }
}

void TableEditorsTest::certificatesWindowLayout()
{
    TFTLS_Server_Known_Cert *window = m_certificates.get();
    QCOMPARE(window->objectName(), QStringLiteral("FTLS_Server_Known_Cert"));
    QCOMPARE(window->size(), QSize(800, 337));
    auto *grid = window->findChild<EditGrid *>(QStringLiteral("ASG"));
    QVERIFY(grid);
    // The grid has 10 rows of three columns: Enable, Certificate and Mnemonic. The first and last
    // rows are both checked at 60 pixels.
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(grid->columnWidth(0), 50);
    QCOMPARE(grid->columnWidth(1), 500);
    QCOMPARE(grid->columnWidth(2), 160);
    QCOMPARE(grid->rowHeight(0), 60);
    QCOMPARE(grid->rowHeight(9), 60);
    QCOMPARE(grid->horizontalHeader()->height(), 22);
    QCOMPARE(window->Hint_List(), (QStringList{QStringLiteral("Enable/Disable the Row with TLS Certificate"),
                                               QStringLiteral("Insert the TLS Certificate"),
                                               QStringLiteral("Insert a Description of TLS Certificate")}));
    // Unlike in the variables window, here all six buttons show their hint as a tooltip.
    for (const char *name :
         {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"}) {
        auto *button = window->findChild<ImageButton *>(QLatin1String(name));
        QVERIFY2(button && !button->hint().isEmpty() && button->toolTip() == button->hint(), name);
    }
}

void TableEditorsTest::showingLoadsTheFile()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kTwoVariables));
    // Showing the window is what reads the file. GridModel::text takes 1-based rows and columns,
    // so text(1, kName) is item(0, kName - 1).
    m_variables->show();
    const GridModel model = m_variables->grid()->gridModel();
    QCOMPARE(model.text(1, variables::kName), QStringLiteral("Temperature"));
    QCOMPARE(model.text(2, variables::kStartBit), QStringLiteral("3"));
    QCOMPARE(model.text(3, variables::kEnable), QStringLiteral("Y"));
    // Row numbers run from 1 to 50, so the last header, index 49, reads 50.
    QCOMPARE(m_variables->grid()->verticalHeaderItem(49)->text(), QStringLiteral("50"));
    QCOMPARE(m_variables->grid()->currentGridCell(), (CellPosition{1, 1}));

    // Edits made before a Cancel do not survive into the next showing.
    m_variables->grid()->item(0, 1)->setText(QStringLiteral("changed"));
    // The edit makes Cancel ask whether to leave without saving. Yes closes the dialog as Rejected
    // and leaves the file byte for byte as written.
    m_prompts->answerNextQuestion(true);
    click(m_variables.get(), "Btn_Cancel");
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QVERIFY(!m_variables->isVisible());
    QCOMPARE(m_variables->result(), int(QDialog::Rejected));
    m_variables->show();
    QCOMPARE(m_variables->grid()->item(0, 1)->text(), QStringLiteral("Temperature"));
    QCOMPARE(readAll(m_workspace.File_IEC61850_Variables), kTwoVariables);
}

void TableEditorsTest::deleteRowAsksWithTheRowNumber_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::newRow("variables") << false;
    QTest::newRow("certificates") << true;
}

void TableEditorsTest::deleteRowAsksWithTheRowNumber()
{
    QFETCH(bool, certificates);
    // The static_cast gives both branches of the conditional the common type TableEditor.
    TableEditor *window = certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    // key is the 1-based column that holds each table's key text: the certificate, or the
    // variable's name.
    const int key = certificates ? int(certificates::kCertificate) : int(variables::kName);
    window->show();
    EditGrid *grid = window->grid();
    for (int r = 0; r < 5; ++r)
        grid->item(r, key - 1)->setText(QStringLiteral("row%1").arg(r + 1));
    // {3, 2} is the third row in 1-based terms, which is item row 2.
    grid->setCurrentGridCell({3, 2});

    // With No, the question carries the 1-based row number and row3 stays at index 2.
    m_prompts->answerNextQuestion(false);
    click(window, "Btn_DelRow");
    QCOMPARE(m_prompts->takeShown().value(0).text, QStringLiteral("Are you sure to delete the Row number 3"));
    QCOMPARE(grid->item(2, key - 1)->text(), QStringLiteral("row3"));

    // Yes removes the row. row4 and row5 move up to indices 2 and 3, but the header at index 2
    // still reads 3, because the numbers follow positions and not rows.
    m_prompts->answerNextQuestion(true);
    click(window, "Btn_DelRow");
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Question);
    QCOMPARE(grid->item(2, key - 1)->text(), QStringLiteral("row4"));
    QCOMPARE(grid->item(3, key - 1)->text(), QStringLiteral("row5"));
    QCOMPARE(grid->verticalHeaderItem(2)->text(), QStringLiteral("3"));
}

void TableEditorsTest::insertRowOpensAnEnabledRow()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kTwoVariables));
    m_variables->show();
    // Only the row of the current cell matters here. The blank row is inserted at row 2, and Alarm
    // moves down to row 3.
    m_variables->grid()->setCurrentGridCell({2, 5});
    click(m_variables.get(), "Btn_InsRow");
    const GridModel model = m_variables->grid()->gridModel();
    QCOMPARE(model.text(1, variables::kName), QStringLiteral("Temperature"));
    QCOMPARE(model.text(2, variables::kName), QString());
    // The new row starts with Enable set to Y, while the moved Alarm row keeps its N.
    QCOMPARE(model.text(2, variables::kEnable), QStringLiteral("Y"));
    QCOMPARE(model.text(3, variables::kName), QStringLiteral("Alarm"));
    QCOMPARE(model.text(3, variables::kEnable), QStringLiteral("N"));
}

void TableEditorsTest::rowsTheDeviceDoesNotGetAreMarked_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<QByteArray>("file");
    // The second row has no Enable attribute at all.
    QTest::newRow("variable without Enable")
        << false
        << QByteArray(
               "<IEC61850_Variables><row Enable=\"Y\" Name=\"a\"/><row Name=\"b\"/></IEC61850_Variables>");
    // The second row is enabled with a lowercase y, while the first row uses Y.
    QTest::newRow("certificate enabled with \"y\"")
        << true
        << QByteArray("<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"A\"/>"
                      "<row Enable=\"y\" Certificate=\"B\"/></TLS_Server_Known_Cert>");
}

void TableEditorsTest::rowsTheDeviceDoesNotGetAreMarked()
{
    QFETCH(bool, certificates);
    QFETCH(QByteArray, file);
    TableEditor *window = certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    QVERIFY(
        writeAll(certificates ? m_workspace.File_TLS_Known_Cert : m_workspace.File_IEC61850_Variables, file));
    window->show();
    // Row 2 is shown enabled, as the file gives it, but the device gets it only once OK saves it.
    EditGrid *grid = window->grid();
    // In both cases only row 2, at index 1, gets the RowNotCompiledHint tooltip on its first cell,
    // along with a background that differs from row 1.
    QCOMPARE(grid->item(1, 0)->toolTip(), m_texts[lang::TextId::RowNotCompiledHint]);
    QCOMPARE(grid->item(0, 0)->toolTip(), QString());
    QVERIFY(grid->item(1, 0)->background() != grid->item(0, 0)->background());
    // The mark belongs to the row where the file had it: a row operation moves the rows, and the mark
    // goes.
    grid->setCurrentGridCell({1, 2});
    click(window, "Btn_InsRow");
    for (int r = 0; r < 3; ++r)
        QCOMPARE(grid->item(r, 0)->toolTip(), QString());
}

void TableEditorsTest::nameCellTakesOnlyWhatTheDeviceStores()
{
    m_variables->show();
    // The window must be active, so the real mouse clicks and key events reach it.
    QVERIFY(QTest::qWaitForWindowActive(m_variables.get()));
    EditGrid *grid = m_variables->grid();
    // The first click selects the name cell in row 1, and the second opens its editor, which takes
    // the focus.
    clickTwice(grid, 1, variables::kName);
    // Each key to the widget that has the focus, carrying its character as a keyboard layout with
    // the letter sends it.
    for (const QChar c : QStringLiteral("K\u00FChl\u20AC")) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor closes through a queued call.
    QTRY_VERIFY(!grid->isEditing());
    // The umlaut is kept and the euro sign is dropped, so the stored name is the first four
    // characters only.
    QCOMPARE(grid->gridModel().text(1, variables::kName), QStringLiteral("K\u00FChl"));
}

void TableEditorsTest::pasteOntoAUsedRowAsks()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kTwoVariables));
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    // Row 1, Temperature, is copied. The clipboard then holds 12 values, one for each column.
    grid->setCurrentGridCell({1, 3});
    click(m_variables.get(), "Btn_CopyRow");
    // Do_Copy reports that a copy was made in the current showing.
    QVERIFY(m_variables->Do_Copy());
    QCOMPARE(m_workspace.Row_Clipboard.size(), 12);

    // Row 2 is in use: No leaves it.
    grid->setCurrentGridCell({2, 1});
    // Row 2 holds Alarm. Answering No leaves its name untouched.
    m_prompts->answerNextQuestion(false);
    click(m_variables.get(), "Btn_PasteRow");
    QCOMPARE(m_prompts->takeShown().value(0).text,
             QStringLiteral("Row Already used. Do you want to overwrite the values?"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("Alarm"));

    // Yes overwrites the whole row with the copied values, including Enable Y.
    m_prompts->answerNextQuestion(true);
    click(m_variables.get(), "Btn_PasteRow");
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("Temperature"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Y"));

    // A row holding only blanks and ticked boxes is free: pasted without a question.
    grid->item(4, 1)->setText(QStringLiteral("   "));
    grid->setCurrentGridCell({5, 2});
    click(m_variables.get(), "Btn_PasteRow");
    QCOMPARE(m_prompts->takeShown().size(), 0);
    QCOMPARE(grid->item(4, 11)->text(), QStringLiteral("Boiler"));
    // Pasting does not clear the copy flag, so the same row could be pasted again.
    QVERIFY(m_variables->Do_Copy());
}

void TableEditorsTest::pasteNeedsACopyInThisShowing()
{
    m_certificates->show();
    // With nothing copied yet, the paste is refused with an Error box.
    click(m_certificates.get(), "Btn_PasteRow");
    QCOMPARE(m_prompts->takeShown().value(0).text,
             QStringLiteral("Error!!! Copy a valid row before Paste it"));

    click(m_certificates.get(), "Btn_CopyRow");
    // Hiding and showing again starts a new showing. Do_Copy turns false although the workspace
    // clipboard still holds the three values, and the paste is refused with the same error.
    m_certificates->hide();
    m_certificates->show();
    QVERIFY(!m_certificates->Do_Copy());
    QCOMPARE(m_workspace.Row_Clipboard.size(), 3);
    click(m_certificates.get(), "Btn_PasteRow");
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);
    QCOMPARE(shown.at(0).text, QStringLiteral("Error!!! Copy a valid row before Paste it"));
}

void TableEditorsTest::pasteOfARowFromTheOtherEditorIsRefused()
{
    m_variables->show();
    click(m_variables.get(), "Btn_CopyRow");
    m_variables->hide();
    m_certificates->show();
    click(m_certificates.get(), "Btn_CopyRow");
    // The clipboard now holds a certificates row; a variables paste in a showing with a copy must refuse it.
    m_variables->show();
    click(m_variables.get(), "Btn_CopyRow");
    // Copy_Row overwrites the shared clipboard with row 1 of the certificates grid, which has
    // three values. The variables window's copy flag stays set.
    tables::Copy_Row(m_certificates->grid()->gridModel(), 1, m_workspace.Row_Clipboard);
    click(m_variables.get(), "Btn_PasteRow");
    // The refusal has its own text, so it is the clipboard's content that is rejected here, not a
    // missing copy.
    QCOMPARE(m_prompts->takeShown().value(0).text,
             QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));
}

void TableEditorsTest::failedValidationKeepsTheWindowOpen()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kTwoVariables));
    m_variables->show();
    // 1438 is one above the upper limit in the message, 0 to 1437.
    m_variables->grid()->item(0, variables::kPosition - 1)->setText(QStringLiteral("1438"));
    click(m_variables.get(), "Btn_OK");
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);
    // The message names the row 1-based. The dialog stays open, the file keeps its bytes, and the
    // cell keeps the bad value for the user to correct.
    QCOMPARE(shown.at(0).text, QStringLiteral("Error row 1!! Position must be between 0 and 1437"));
    QVERIFY(m_variables->isVisible());
    QCOMPARE(readAll(m_workspace.File_IEC61850_Variables), kTwoVariables);
    QCOMPARE(m_variables->grid()->item(0, variables::kPosition - 1)->text(), QStringLiteral("1438"));
}

void TableEditorsTest::okSavesAndCloses()
{
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    // These values fill the 12 columns in the order they are saved: Enable, Name, Type, Length,
    // ReadOnly, Position, StartBit, Conversion, MultiplicationFactor, Swap, SwapWord, Mnemonic.
    const QStringList cells{QStringLiteral("Y"),
                            QStringLiteral("Pressure"),
                            QStringLiteral("Int"),
                            QStringLiteral("2"),
                            QStringLiteral("N"),
                            QStringLiteral("100"),
                            QString(),
                            QStringLiteral("None"),
                            QStringLiteral("0,5"),
                            QStringLiteral("Y"),
                            QString(),
                            QStringLiteral("bar")};
    for (int c = 0; c < 12; ++c)
        grid->item(0, c)->setText(cells.at(c));
    click(m_variables.get(), "Btn_OK");
    QVERIFY(!m_variables->isVisible());
    QCOMPARE(m_variables->result(), int(QDialog::Accepted));
    // Empty cells are written as empty attributes, and the decimal comma is kept as typed. Only
    // the filled first row is written, and a version comment follows the root element.
    QCOMPARE(readAll(m_workspace.File_IEC61850_Variables),
             QByteArray("<IEC61850_Variables><row Enable=\"Y\" Name=\"Pressure\" Type=\"Int\" Length=\"2\" "
                        "ReadOnly=\"N\" Position=\"100\" StartBit=\"\" Conversion=\"None\" "
                        "MultiplicationFactor=\"0,5\" Swap=\"Y\" SwapWord=\"\" Mnemonic=\"bar\"/>"
                        "</IEC61850_Variables><!--SW_VERSION = 1.001-->"));
}

void TableEditorsTest::cancelDiscardsTheEdits()
{
    m_certificates->show();
    m_certificates->grid()->item(0, 1)->setText(QStringLiteral("cert"));
    m_prompts->answerNextQuestion(true);
    click(m_certificates.get(), "Btn_Cancel");
    QCOMPARE(m_prompts->takeShown().size(), 1);
    // Cancel answered Yes never creates the file, so the next showing starts empty again.
    QVERIFY(!QFile::exists(m_workspace.File_TLS_Known_Cert));
    m_certificates->show();
    QCOMPARE(m_certificates->grid()->item(0, 1)->text(), QString());
}

void TableEditorsTest::failedSaveKeepsTheWindowOpen()
{
    // A folder stands where the file should be written.
    QVERIFY(QDir(m_dir.path()).mkdir(certificates::kFileName));
    m_workspace.File_TLS_Known_Cert = m_dir.filePath(certificates::kFileName + QStringLiteral("/x/list.xml"));
    m_certificates->show();
    m_certificates->grid()->item(0, 1)->setText(QStringLiteral("cert"));
    const QList<AnsweringPrompts::Shown> shown = clickOkSavingAnyway(m_certificates.get(), *m_prompts);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);
    // The message starts with the native path and a newline, and the reason follows after it.
    QVERIFY2(shown.at(0).text.startsWith(QStringLiteral("Error! The file cannot be saved: ") +
                                         QDir::toNativeSeparators(m_workspace.File_TLS_Known_Cert) + u'\n'),
             qPrintable(shown.at(0).text));
    QVERIFY(m_certificates->isVisible());
    // rmdir succeeds only on an empty folder. This also proves that the failed save created
    // nothing inside it.
    QVERIFY(QDir(m_dir.path()).rmdir(certificates::kFileName));
}

void TableEditorsTest::tooManyRowsWarns()
{
    QByteArray content = "<TLS_Server_Known_Cert>";
    // The file has 12 rows, two more than the grid's 10.
    for (int i = 1; i <= 12; ++i)
        content += "<row Enable=\"Y\" Certificate=\"c" + QByteArray::number(i) + "\" Mnemonic=\"\"/>";
    content += "</TLS_Server_Known_Cert>";
    QVERIFY(writeAll(m_workspace.File_TLS_Known_Cert, content));
    m_certificates->show();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Warning);
    // The warning comes while the window opens. The window still shows, holding the first 10 rows,
    // c1 to c10.
    QCOMPARE(shown.at(0).text,
             QStringLiteral("Warning! The table shows only the first 10 rows of the file; saving "
                            "will drop the others: ") +
                 QDir::toNativeSeparators(m_workspace.File_TLS_Known_Cert));
    QVERIFY(m_certificates->isVisible());
    QCOMPARE(m_certificates->grid()->item(9, 1)->text(), QStringLiteral("c10"));
}

void TableEditorsTest::malformedFileKeepsTheEditorClosed_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::newRow("variables") << false;
    QTest::newRow("certificates") << true;
}

void TableEditorsTest::malformedFileKeepsTheEditorClosed()
{
    QFETCH(bool, certificates);
    const QString path = certificates ? m_workspace.File_TLS_Known_Cert : m_workspace.File_IEC61850_Variables;
    // The row element is never closed, so the XML cannot be parsed. The same bytes are used for
    // both editors.
    const QByteArray broken = "<List><row Certificate=\"a\" Name=\"b\"></List>";
    QVERIFY(writeAll(path, broken));

    TFMorvexFirmWare main(m_workspace, m_texts, *m_prompts);
    // The main window is given the test's editor windows, so its buttons open them.
    main.windows().use(m_variables.get());
    main.windows().use(m_certificates.get());
    int showings = 0;
    // The runner replaces running the dialog modally. It counts each dialog it is asked to run,
    // shows it, rejects it at once and returns the result.
    m_prompts->setRunner([&showings](QDialog *dialog) {
        ++showings;
        dialog->show();
        dialog->reject();
        return dialog->result();
    });
    click(&main, certificates ? "Btn_TLS_List_Certificates" : "Btn_IEC61850_Access");
    // A file that cannot be read stops the main window before the editor is run. The only trace is
    // one Error box, and the file is not rewritten.
    QCOMPARE(showings, 0);
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);
    const QString expectedStart =
        QStringLiteral("Error! The file cannot be read: ") + QDir::toNativeSeparators(path) + u'\n';
    QVERIFY2(shown.at(0).text.startsWith(expectedStart), qPrintable(shown.at(0).text));
    QVERIFY(shown.at(0).text.size() > expectedStart.size()); // the parser's reason follows
    QCOMPARE(readAll(path), broken);

    // A readable file opens the editor once.
    QVERIFY(QFile::remove(path));
    // A missing file is not an error: the editor is run exactly once.
    click(&main, certificates ? "Btn_TLS_List_Certificates" : "Btn_IEC61850_Access");
    QCOMPARE(showings, 1);

    // Shown some other way, the editor closes again at once.
    QVERIFY(writeAll(path, broken));
    TableEditor *window = certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    // When the dialog is shown directly it reports the error itself. It then closes through a
    // later event, which is why QTRY_VERIFY waits, and ends as Rejected.
    window->show();
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
}

void TableEditorsTest::mainWindowStepLoadsOnce()
{
    QByteArray content = "<IEC61850_Variables>";
    // 51 rows are written, one more than the grid's 50.
    for (int i = 1; i <= 51; ++i)
        content += "<row Name=\"v" + QByteArray::number(i) + "\"/>";
    content += "</IEC61850_Variables>";
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, content));
    TFMorvexFirmWare main(m_workspace, m_texts, *m_prompts);
    main.windows().use(m_variables.get());
    QString shownName;
    m_prompts->setRunner([&shownName](QDialog *dialog) {
        dialog->show();
        // The runner reads row 50, at index 49, while the dialog is shown. That proves the rows
        // were loaded by the time the main window ran it.
        shownName = static_cast<TableEditor *>(dialog)->grid()->item(49, 1)->text();
        dialog->reject();
        return dialog->result();
    });
    click(&main, "Btn_IEC61850_Access");
    QCOMPARE(shownName, QStringLiteral("v50"));
    // One load, one warning about the 51st row.
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Warning);
    // A second load when the window is shown would raise a second warning, so a size of 1 shows
    // the file was read only once.
    QVERIFY(shown.at(0).text.contains(QStringLiteral(" 50 ")));
}

void TableEditorsTest::enterWalksTheCells()
{
    m_workspace.enable_jump_field_tables = true;
    m_certificates->show();
    EditGrid *grid = m_certificates->grid();
    grid->setFocus();
    // The walk starts from the middle column of the last row, {10, 2}.
    grid->setCurrentGridCell({10, 2});
    // Return and Enter both step one cell right. From the last cell, {10, 3}, the step wraps
    // around to {1, 1}.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentGridCell(), (CellPosition{10, 3}));
    QTest::keyClick(grid, Qt::Key_Enter);
    QCOMPARE(grid->currentGridCell(), (CellPosition{1, 1}));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentGridCell(), (CellPosition{1, 2}));
    QVERIFY(m_certificates->isVisible());
    // Walking only moves the current cell: no editor opens, and the dialog does not take the key
    // as OK.
    QVERIFY(!grid->isEditing());
}

void TableEditorsTest::enterEndsAnEditAndWalksOn()
{
    m_workspace.enable_jump_field_tables = true;
    m_variables->show();
    m_variables->activateWindow();
    EditGrid *grid = m_variables->grid();
    grid->setFocus();
    grid->setCurrentGridCell({4, variables::kName});
    // The name cell of row 4 is edited directly, without any clicks.
    grid->editItem(grid->item(3, variables::kName - 1));
    QVERIFY(grid->isEditing());
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Flow"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes through a queued call: let it run, the walk must still be one step.
    QTRY_VERIFY(!grid->isEditing());
    // One more round of events gives any second move a chance to happen. The current cell must be
    // exactly one column on, at Type.
    QCoreApplication::processEvents();
    QCOMPARE(grid->currentGridCell(), (CellPosition{4, variables::kType}));
    QCOMPARE(grid->item(3, variables::kName - 1)->text(), QStringLiteral("Flow"));
    QVERIFY(m_variables->isVisible());
}

void TableEditorsTest::enterWithTheJumpOffReachesTheGrid()
{
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    grid->setFocus();
    // With the jump off, Return on {2, 12} leaves the current cell where it is.
    grid->setCurrentGridCell({2, 12});
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentGridCell(), (CellPosition{2, 12}));
    // No button takes the Enter as the dialog's default: the window stays open.
    QVERIFY(m_variables->isVisible());
    // No file exists, so the Return did not save the table.
    QVERIFY(!QFile::exists(m_workspace.File_IEC61850_Variables));
}

void TableEditorsTest::escapeKeepsTheEdits()
{
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    grid->setFocus();
    QTableWidgetItem *name = grid->item(0, variables::kName - 1);
    grid->setCurrentItem(name);
    grid->editItem(name);
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Level"));
    // Esc inside the cell editor drops the typed Level, and the name cell stays empty.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!grid->isEditing());
    QCOMPARE(name->text(), QString());
    name->setText(QStringLiteral("Level"));
    // Outside a cell Esc is Cancel: it asks, and No keeps the window and the edits.
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QVERIFY(m_variables->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Level"));
}

void TableEditorsTest::headerDoubleClickAutoSizes_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<bool>("onHeader");
    QTest::addColumn<bool>("resized");
    // Only the first row, with the setting on and the double-click on the header, should widen the
    // column.
    QTest::newRow("on, header") << true << true << true;
    QTest::newRow("off, header") << false << true << false;
    QTest::newRow("on, data cell") << true << false << false;
}

void TableEditorsTest::headerDoubleClickAutoSizes()
{
    QFETCH(bool, autoSize);
    QFETCH(bool, onHeader);
    QFETCH(bool, resized);
    m_workspace.Double_Click_Auto_Size = autoSize;
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    const int mnemonic = variables::kMnemonic - 1;
    // Row 3 of the Mnemonic column gets text wider than its 128-pixel width.
    grid->item(2, mnemonic)
        ->setText(QStringLiteral("A rather long description of this variable, wider than 128"));
    QCOMPARE(grid->columnWidth(mnemonic), 128);
    if (onHeader) {
        QHeaderView *header = grid->horizontalHeader();
        // The point lies 60 pixels into the 128-wide section, well clear of its edges, where a
        // double-click would hit a resize handle instead.
        const QPoint centre(header->sectionViewportPosition(mnemonic) + 60, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, centre);
    } else {
        // With the setting on, sizing from a data cell, row 3, must leave the width at 128.
        grid->Auto_Size_Col(3, variables::kMnemonic);
    }
    QCOMPARE(grid->columnWidth(mnemonic) > 128, resized);
}

void TableEditorsTest::clickOnANumberSelectsTheRow()
{
    m_certificates->show();
    EditGrid *grid = m_certificates->grid();
    QHeaderView *numbers = grid->verticalHeader();
    // The point lies 5 pixels into the number of the third row, section 2.
    const QPoint point(numbers->width() / 2, numbers->sectionViewportPosition(2) + 5);
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, point);
    QVERIFY(grid->selectionModel()->isRowSelected(2, {}));
    // Selection is 0-based (row 2) while the current grid row is 1-based (row 3).
    QCOMPARE(grid->currentGridRow(), 3);
    // Row operations now act on that row.
    m_prompts->answerNextQuestion(false);
    click(m_certificates.get(), "Btn_DelRow");
    QCOMPARE(m_prompts->takeShown().value(0).text, QStringLiteral("Are you sure to delete the Row number 3"));
}

void TableEditorsTest::checkBoxCellsToggle()
{
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    const int swap = variables::kSwap - 1;
    // An untouched Swap cell is empty. The first click makes it Y, the next N, and Space on the
    // current cell flips it back to Y.
    QCOMPARE(grid->item(0, swap)->text(), QString());
    const QRect cell = grid->visualRect(grid->model()->index(0, swap));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid->item(0, swap)->text(), QStringLiteral("Y"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid->item(0, swap)->text(), QStringLiteral("N"));
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(grid->item(0, swap)->text(), QStringLiteral("Y"));

    m_certificates->show();
    EditGrid *certificates = m_certificates->grid();
    const QRect enable = certificates->visualRect(certificates->model()->index(1, 0));
    // An empty certificates row starts ticked. Unticking leaves the Enable text empty rather than
    // N.
    QVERIFY(certificates->gridModel().ticked(2, 1));
    QTest::mouseClick(certificates->viewport(), Qt::LeftButton, {}, enable.center());
    QVERIFY(!certificates->gridModel().ticked(2, 1));
    QCOMPARE(certificates->item(1, 0)->text(), QString());
}

void TableEditorsTest::dropDownsWriteTheirItems()
{
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    QTableWidgetItem *type = grid->item(0, variables::kType - 1);
    grid->setCurrentItem(type);
    grid->editItem(type);
    auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(combo);
    // Type is a fixed list of three items. No item is selected for an empty cell, and index 2
    // writes Digital (Bit).
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), -1);
    combo->setCurrentIndex(2);
    grid->finishEditing();
    QCOMPARE(type->text(), QStringLiteral("Digital (Bit)"));

    QTableWidgetItem *factor = grid->item(0, variables::kMultiplicationFactor - 1);
    grid->setCurrentItem(factor);
    grid->editItem(factor);
    combo = qobject_cast<QComboBox *>(grid->indexWidget(grid->currentIndex()));
    // The factor drop-down is editable, so a value that is not in its list, 2,5, is written as
    // typed.
    QVERIFY(combo && combo->isEditable());
    combo->setCurrentText(QStringLiteral("2,5"));
    grid->finishEditing();
    QCOMPARE(factor->text(), QStringLiteral("2,5"));
}

void TableEditorsTest::certificateEditorKeepsLines()
{
    m_certificates->show();
    EditGrid *grid = m_certificates->grid();
    QTableWidgetItem *certificate = grid->item(0, certificates::kCertificate - 1);
    grid->setCurrentItem(certificate);
    grid->editItem(certificate);
    // The certificate cell is edited in a QPlainTextEdit so that it can hold several lines.
    auto *editor = qobject_cast<QPlainTextEdit *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    const QString pem = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----");
    editor->insertPlainText(pem);
    // Enter inside the editor starts a new line, also with the jump on.
    m_workspace.enable_jump_field_tables = true;
    // With the jump on, Return inside the editor still adds a newline, and the editor stays open.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(grid->isEditing());
    // OK is clicked while the editor is still open, so the open edit is committed and saved. The
    // text is no certificate, so the save-anyway question is answered Yes.
    clickOkSavingAnyway(m_certificates.get(), *m_prompts);
    QVERIFY(!m_certificates->isVisible());
    m_certificates->show();
    // After the save and the reload, the cell holds the text plus the newline from the Return.
    QCOMPARE(grid->item(0, certificates::kCertificate - 1)->text(), pem + u'\n');
}

void TableEditorsTest::pasteKeyOnACertificateCellKeepsLines()
{
    const QString pem =
        QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmg\n-----END CERTIFICATE-----\n");
    // The clipboard text ends with a newline.
    QGuiApplication::clipboard()->setText(pem);
    m_certificates->show();
    EditGrid *grid = m_certificates->grid();
    grid->setFocus();
    grid->item(1, certificates::kCertificate - 1)->setText(QStringLiteral("old"));
    grid->setCurrentGridCell({2, certificates::kCertificate});
    // The Paste key on the certificate cell opens its editor with the whole clipboard text, which
    // replaces old.
    QTest::keySequence(grid, QKeySequence::Paste);
    QVERIFY(grid->isEditing());
    grid->finishEditing();
    // The stored text equals the clipboard exactly, trailing newline included.
    QCOMPARE(grid->item(1, certificates::kCertificate - 1)->text(), pem);

    // On a one-line cell the lines are a column of cells, as from a spreadsheet: one to a row, pasted
    // without opening an editor.
    grid->setCurrentGridCell({2, certificates::kMnemonic});
    QTest::keySequence(grid, QKeySequence::Paste);
    QVERIFY(!grid->isEditing());
    QCOMPARE(grid->item(1, certificates::kMnemonic - 1)->text(),
             QStringLiteral("-----BEGIN CERTIFICATE-----"));
    QCOMPARE(grid->item(2, certificates::kMnemonic - 1)->text(), QStringLiteral("MIIBszCCAVmg"));
    QCOMPARE(grid->item(3, certificates::kMnemonic - 1)->text(), QStringLiteral("-----END CERTIFICATE-----"));
    // The three lines fill rows 2 to 4, at indices 1 to 3, and row 5 stays empty.
    QCOMPARE(grid->item(4, certificates::kMnemonic - 1)->text(), QString());
}

void TableEditorsTest::languageChangeReachesHeadersAndHints()
{
    // A separate text table is used, so these replacements cannot reach m_texts, which the other
    // tests use.
    lang::TextTable texts;
    texts.Init_Default_Texts();
    TFTLS_Server_Known_Cert window(m_workspace, m_workspace, m_workspace.Row_Clipboard, texts, *m_prompts,
                                   nullptr);
    texts.replace(TextId::CertificatesCertificateHeader, QStringLiteral("Certificato"));
    texts.replace(TextId::CertificatesCertificateHint, QStringLiteral("Inserire il certificato"));
    texts.replace(TextId::CertificatesOk, QStringLiteral("Conferma"));
    // Set_Lang reapplies the current texts to the headers, the header tooltips, the hint list and
    // the button captions.
    window.Set_Lang();
    QCOMPARE(window.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Certificato"));
    QCOMPARE(window.grid()->horizontalHeaderItem(1)->toolTip(), QStringLiteral("Inserire il certificato"));
    QCOMPARE(window.Hint_List().at(1), QStringLiteral("Inserire il certificato"));
    QCOMPARE(window.findChild<ImageButton *>(QStringLiteral("Btn_OK"))->text(), QStringLiteral("Conferma"));
    // The header cell of the number column has no hint.
    QCOMPARE(window.grid()->model()->headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(), QString());
}

void TableEditorsTest::quickClickClickTypeKeepsEveryCharacter_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::newRow("variable name") << false << int(variables::kName) << QStringLiteral("ABCDEFGHIJKLMNOP");
    QTest::newRow("variable mnemonic")
        << false << int(variables::kMnemonic) << QStringLiteral("ABCDEFGHIJKLMNOP");
    // The certificate row types a 27-character PEM header line into the multi-line editor.
    QTest::newRow("certificate") << true << int(certificates::kCertificate)
                                 << QStringLiteral("-----BEGIN CERTIFICATE-----");
    QTest::newRow("certificate mnemonic")
        << true << int(certificates::kMnemonic) << QStringLiteral("ABCDEFGH");
}

void TableEditorsTest::quickClickClickTypeKeepsEveryCharacter()
{
    QFETCH(bool, certificates);
    QFETCH(int, column);
    QFETCH(QString, typed);
    TableEditor *window = certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    const QString file = certificates ? m_workspace.File_TLS_Known_Cert : m_workspace.File_IEC61850_Variables;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    EditGrid *grid = window->grid();
    // The row is saved whichever cell is typed into: it has its key, and a variable is off, so that
    // its other cells need no values.
    if (certificates) {
        grid->item(0, certificates::kCertificate - 1)->setText(QStringLiteral("key"));
    } else {
        grid->item(0, variables::kEnable - 1)->setText(QStringLiteral("N"));
        grid->item(0, variables::kName - 1)->setText(QStringLiteral("key"));
    }
    // Typing starts right after the second click. Every character must land, with none lost while
    // the editor opens.
    clickTwice(grid, 1, column);
    typeIntoFocus(typed);
    // A text that is no certificate draws the question whether to save it anyway.
    if (certificates)
        m_prompts->answerNextQuestion(true);
    click(window, "Btn_OK");
    QVERIFY(!window->isVisible());
    if (certificates)
        QCOMPARE(m_prompts->takeShown().size(), 1);
    const QByteArray saved = readAll(file);
    // The saved file, read as UTF-8 bytes, must contain the typed text whole.
    QVERIFY2(saved.contains(typed.toUtf8()), saved.constData());
}

void TableEditorsTest::certificateCellTabSavesAndMovesOn()
{
    m_certificates->show();
    QVERIFY(QTest::qWaitForWindowActive(m_certificates.get()));
    EditGrid *grid = m_certificates->grid();
    clickTwice(grid, 1, certificates::kCertificate);
    auto *editor = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // The certificate editor carries its own non-empty tooltip.
    QVERIFY(!editor->toolTip().isEmpty());
    typeIntoFocus(QStringLiteral("PEM"));
    // Tab commits PEM and moves one cell right, to the Mnemonic column.
    QTest::keyClick(editor, Qt::Key_Tab);
    // The wait ends once the edit has closed or the current cell has reached Mnemonic.
    QTRY_VERIFY(!grid->isEditing() || grid->currentGridCell().column == certificates::kMnemonic);
    QCOMPARE(grid->item(0, certificates::kCertificate - 1)->text(), QStringLiteral("PEM"));
    QCOMPARE(grid->currentGridCell(), (CellPosition{1, certificates::kMnemonic}));

    clickTwice(grid, 2, certificates::kCertificate);
    typeIntoFocus(QStringLiteral("X"));
    // Shift+Tab commits X and moves back to Enable in the same row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid->item(1, certificates::kCertificate - 1)->text(), QStringLiteral("X"));
    QCOMPARE(grid->currentGridCell(), (CellPosition{2, certificates::kEnable}));

    // Esc drops only this cell's edit: the cell keeps its text, the window stays, nothing is asked.
    clickTwice(grid, 1, certificates::kCertificate);
    typeIntoFocus(QStringLiteral("more"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!grid->isEditing());
    QCOMPARE(grid->item(0, certificates::kCertificate - 1)->text(), QStringLiteral("PEM"));
    QVERIFY(m_certificates->isVisible());
    QVERIFY(m_prompts->takeShown().isEmpty());
    m_prompts->answerNextQuestion(true);
    // Cancel asks because of the earlier edits, and Yes closes the window for cleanup.
    click(m_certificates.get(), "Btn_Cancel");
    QCOMPARE(m_prompts->takeShown().size(), 1);
}

void TableEditorsTest::escapeOutsideACellAsksLikeCancel_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
    // Each editor gets three rows: unchanged, edited with No, and edited with Yes.
    for (const bool certificates : {false, true}) {
        const char *name = certificates ? "certificates" : "variables";
        QTest::addRow("%s unchanged", name) << certificates << false << false << true;
        QTest::addRow("%s edited, No", name) << certificates << true << false << false;
        QTest::addRow("%s edited, Yes", name) << certificates << true << true << true;
    }
}

void TableEditorsTest::escapeOutsideACellAsksLikeCancel()
{
    QFETCH(bool, certificates);
    QFETCH(bool, edited);
    QFETCH(bool, answer);
    QFETCH(bool, closes);
    TableEditor *window = certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    window->show();
    if (edited) {
        window->grid()->item(0, 1)->setText(QStringLiteral("edited"));
        m_prompts->answerNextQuestion(answer);
    }
    // The Esc goes to the grid, not to a cell editor, so it acts like Cancel.
    window->grid()->setFocus();
    QTest::keyClick(window->grid(), Qt::Key_Escape);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    // An unchanged table closes without a question. An edited one asks once.
    QCOMPARE(shown.size(), edited ? 1 : 0);
    if (edited) {
        QCOMPARE(shown.at(0).kind, messages::Kind::Question);
        QCOMPARE(shown.at(0).text, QStringLiteral("Do you want to exit without saving changes?"));
    }
    QCOMPARE(window->isVisible(), !closes);
    if (!closes)
        QCOMPARE(window->grid()->item(0, 1)->text(), QStringLiteral("edited"));
    // Any leftover boxes are taken, and a window still open is closed with Yes queued. That leaves
    // nothing for cleanup to find.
    m_prompts->takeShown();
    if (window->isVisible()) {
        m_prompts->answerNextQuestion(true);
        window->close();
        m_prompts->takeShown();
    }
    // No path through Esc writes the file.
    QVERIFY(
        !QFile::exists(certificates ? m_workspace.File_TLS_Known_Cert : m_workspace.File_IEC61850_Variables));
}

void TableEditorsTest::okAsksBeforeDroppingRowsAfterABlankName_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No returns to the blank row") << false;
    QTest::newRow("Yes drops them") << true;
}

void TableEditorsTest::okAsksBeforeDroppingRowsAfterABlankName()
{
    QFETCH(bool, answer);
    m_variables->show();
    EditGrid *grid = m_variables->grid();
    // Rows 1 and 3 get Enable N and a name, so they need no other values. Row 2 stays blank, and
    // row 5 holds only a description.
    for (int row : {0, 2})
        grid->item(row, variables::kEnable - 1)->setText(QStringLiteral("N"));
    grid->item(0, variables::kName - 1)->setText(QStringLiteral("First"));
    grid->item(2, variables::kName - 1)->setText(QStringLiteral("Third"));
    grid->item(4, variables::kMnemonic - 1)->setText(QStringLiteral("only a note"));
    m_prompts->answerNextQuestion(answer);
    click(m_variables.get(), "Btn_OK");
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Question);
    // The list ends at the first blank name, row 2. Rows 3 and 5 both hold data after it, so the
    // count is 2.
    QCOMPARE(shown.at(0).text,
             QStringLiteral("The list ends at row 2, whose name is empty. Rows after it that "
                            "hold data and would not be saved: 2. Drop them?"));
    if (!answer) {
        QVERIFY(m_variables->isVisible());
        QVERIFY(!QFile::exists(m_workspace.File_IEC61850_Variables));
        // No keeps the dialog open, writes no file, and puts the current cell on the blank name in
        // row 2.
        QCOMPARE(grid->currentGridCell(), (CellPosition{2, variables::kName}));
        QCOMPARE(grid->item(2, variables::kName - 1)->text(), QStringLiteral("Third"));
        return;
    }
    QVERIFY(!m_variables->isVisible());
    const QByteArray saved = readAll(m_workspace.File_IEC61850_Variables);
    // Yes saves only the rows before the blank name: First is written and Third is dropped.
    QVERIFY(saved.contains("First"));
    QVERIFY(!saved.contains("Third"));
}

// QTEST_MAIN builds the application object and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TableEditorsTest)
#include "test_table_editors.moc"
