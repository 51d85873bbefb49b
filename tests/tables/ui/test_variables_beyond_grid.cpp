/*
 * Drives the variables editor window through its buttons, grid cells and data map window, with a
 * prompts object that records each message shown and file dialog asked and replies with answers
 * queued beforehand. Each test gets a fresh editor, built in init on a temporary directory, and
 * most tests first write a list in which two rows overlap. cleanup destroys the editor and then
 * requires that every recorded prompt has been taken, so each test must consume every message and
 * dialog it causes. Cells are addressed by one-based row and column numbers, which are turned into
 * the grid's zero-based items.
 */
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/failing_device.h"
#include "support/test_files.h"
#include "tables/ui/data_map_view.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variable_marks.h"
#include "tables/ui/variables_editor.h"
#include "tables/variables_table.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace tables;

namespace {

using test_support::readAll;
using test_support::writeAll;

// Finds the button by object name, searching all descendants. The result is null when no child has
// that name.
ImageButton *button(QWidget *window, const char *name)
{
    return window->findChild<ImageButton *>(QLatin1String(name));
}

// Builds one XML row element with every attribute. startBit defaults to empty and then yields
// StartBit="". For example, ("Press", "Int", "2", "12") gives Name="Press", Length="2" and
// Position="12".
QByteArray variableRow(const QByteArray &name, const QByteArray &type, const QByteArray &length,
                       const QByteArray &position, const QByteArray &startBit = QByteArray())
{
    return "<row Enable=\"Y\" Name=\"" + name + "\" Type=\"" + type + "\" Length=\"" + length +
           "\" ReadOnly=\"N\" Position=\"" + position + "\" StartBit=\"" + startBit +
           "\" Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/>";
}

// Wraps the row elements in the list's root element and appends the trailing version comment.
QByteArray list(const QByteArray &rows)
{
    return "<IEC61850_Variables>" + rows + "</IEC61850_Variables><!--SW_VERSION = 1.001-->";
}

// Rows 1 and 2 share bytes 12-13; row 3 is a bit inside row 2's word, which is allowed.
const QByteArray kOneConflict =
    list(variableRow("Temp", "Int", "4", "10") + variableRow("Press", "Int", "2", "12") +
         variableRow("Alarm", "Digital (Bit)", "1", "13", "5"));

// Turns one-based numbers into the zero-based item. For example, row 5 and column kMnemonic edit
// item(4, kMnemonic - 1).
void setCell(EditGrid *grid, int row, int column, const QString &text)
{
    grid->item(row - 1, column - 1)->setText(text);
}

} // namespace

// The variables editor beyond its grid: CSV export and import, the warning marks, the data map.
class VariablesBeyondGridTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newButtonsSitRightOfTheSixAndFit();
    void exportWritesTheRowsUpToTheLastInUse();
    void failedExportSaysWhy();
    void languageChangeReachesTheNewButtonsAndTheMap();
    void importAsksFirstWhenTheGridHoldsRows();
    void importRefusalNamesFileLineAndReason();
    void refusalQuotingAHugeFieldIsCut();
    void editsMarkTheCellsInvolved();
    void okListsTheWarningsAndAsks();
    void dataMapShowsColoursAndMarks();
    void dataMapClickAndEnterSelectTheRow();
    void dataMapFollowsEdits();

private:
    // The CSV file sits in the same temporary directory, and init removes it before each test.
    QString csvPath() const { return m_dir.filePath(QStringLiteral("list.csv")); }

    // Holds the configuration directory, the list file path and the row clipboard handed to the
    // editor.
    Workspace m_workspace;
    lang::TextTable m_texts;
    // Created once for the whole test object, so every test shares this directory; init clears the
    // two files the tests use.
    QTemporaryDir m_dir;
    // Created before the editor in each init because the editor receives a reference to it.
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFIEC61850_Variables> m_editor;
};

void VariablesBeyondGridTest::initTestCase()
{
    // Filled once. A test that replaces texts restores the defaults itself before it ends.
    m_texts.Init_Default_Texts();
}

void VariablesBeyondGridTest::init()
{
    QVERIFY(m_dir.isValid());
    // Points the workspace at the temporary directory and removes files left by the previous test,
    // so each editor starts with no list and no CSV.
    m_workspace.Conf_Dir = m_dir.path();
    m_workspace.File_IEC61850_Variables = m_dir.filePath(variables::kFileName);
    QFile::remove(m_workspace.File_IEC61850_Variables);
    QFile::remove(csvPath());
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_editor = std::make_unique<TFIEC61850_Variables>(m_workspace, m_workspace, m_workspace.Row_Clipboard,
                                                      m_texts, *m_prompts, nullptr);
    // Applies the current texts so captions and hints match the default strings the tests compare
    // against.
    m_editor->Set_Lang();
}

void VariablesBeyondGridTest::cleanup()
{
    // The editor is destroyed before the checks, so anything it shows while going away is counted
    // too.
    m_editor.reset();
    QCOMPARE(m_prompts->takeShown().size(), 0);
    QCOMPARE(m_prompts->takeAsked().size(), 0);
}

void VariablesBeyondGridTest::newButtonsSitRightOfTheSixAndFit()
{
    const struct
    {
        const char *name;
        const char *caption;
        const char *hint;
    } buttons[] = {
        {"Btn_ExportCSV", "Export CSV", "Save the Variables List as a CSV file for a spreadsheet"},
        {"Btn_ImportCSV", "Import CSV", "Fill the table with the rows of a CSV file"},
        {"Btn_DataMap", "Data Map", "Show which bytes of the Internal Data Array the variables use"}};
    // Each new button must start right of the previous one, beginning at the paste-row button, and
    // sit on the OK button's row.
    int left = button(m_editor.get(), "Btn_PasteRow")->geometry().right();
    for (const auto &expected : buttons) {
        ImageButton *found = button(m_editor.get(), expected.name);
        QVERIFY2(found, expected.name);
        QCOMPARE(found->text(), QLatin1String(expected.caption));
        QCOMPARE(found->hint(), QLatin1String(expected.hint));
        QCOMPARE(found->size(), QSize(110, 28));
        QVERIFY(found->x() > left);
        QCOMPARE(found->y(), button(m_editor.get(), "Btn_OK")->y());
        left = found->geometry().right();
    }
    // After the loop, left is the right edge of the last button, which must still lie inside the
    // window.
    QVERIFY2(left < m_editor->width(), "the buttons run past the window's edge");
}

void VariablesBeyondGridTest::exportWritesTheRowsUpToTheLastInUse()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    m_editor->show();
    // Row 5 is edited while row 4 stays empty, so the export must carry the empty row 4 to reach
    // the last row in use.
    setCell(m_editor->grid(), 5, variables::kMnemonic, QStringLiteral("fifth, \"quoted\""));

    // The queued path answers the save dialog that the export button opens.
    m_prompts->answerNextFile(csvPath());
    button(m_editor.get(), "Btn_ExportCSV")->click();
    const QList<AnsweringPrompts::Asked> asked = m_prompts->takeAsked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).kind, AnsweringPrompts::FileDialog::Save);
    QCOMPARE(asked.at(0).caption, QStringLiteral("Export the Variables List as CSV"));
    const QByteArray csv = readAll(csvPath());
    // A UTF-8 byte order mark comes before the header line.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"
                           "Enable,Name,Type,"));
    // One header line plus rows 1 to 5. Row 4 is written with Y and otherwise empty fields.
    QCOMPARE(csv.count("\r\n"), 6);
    QVERIFY(csv.contains("\r\nY,Temp,Int,4,N,10,,None,None,N,N,\r\n"));
    // The field holding a comma and quotes is enclosed in quotes, and its inner quotes are
    // doubled.
    QVERIFY(csv.endsWith("\r\nY,,,,,,,,,,,\r\nY,,,,,,,,,,,\"fifth, \"\"quoted\"\"\"\r\n"));

    // A cancelled dialog writes nothing.
    QVERIFY(QFile::remove(csvPath()));
    // No file answer is queued this time, so the dialog comes back cancelled.
    button(m_editor.get(), "Btn_ExportCSV")->click();
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    QVERIFY(!QFile::exists(csvPath()));
}

void VariablesBeyondGridTest::failedExportSaysWhy()
{
    m_editor->show();
    // The editor writes through a device that fails with the given error text. The error message
    // must name the native path and carry that text on its second line.
    m_editor->setSaveDevice(test_support::failingDevice(3, QStringLiteral("No space left on device")));
    m_prompts->answerNextFile(csvPath());
    button(m_editor.get(), "Btn_ExportCSV")->click();
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);
    QCOMPARE(shown.at(0).text, QStringLiteral("Error! The file cannot be saved: ") +
                                   QDir::toNativeSeparators(csvPath()) +
                                   QStringLiteral("\nNo space left on device"));
    // The failed save leaves no file behind.
    QVERIFY(!QFile::exists(csvPath()));
}

void VariablesBeyondGridTest::languageChangeReachesTheNewButtonsAndTheMap()
{
    m_editor->show();
    // The map is opened first, so Set_Lang must retitle an existing window rather than only set
    // texts at creation.
    button(m_editor.get(), "Btn_DataMap")->click();
    lang::TextTable &texts = m_texts;
    texts.replace(int(lang::TextId::ExportCsv), QStringLiteral("CSV exportieren"));
    texts.replace(int(lang::TextId::DataMapTitle), QStringLiteral("Datenkarte"));
    m_editor->Set_Lang();
    QCOMPARE(button(m_editor.get(), "Btn_ExportCSV")->text(), QStringLiteral("CSV exportieren"));
    QCOMPARE(m_editor->dataMap()->windowTitle(), QStringLiteral("Datenkarte"));
    // Restores the default texts because m_texts is shared by the tests that follow.
    texts.Init_Default_Texts();
}

void VariablesBeyondGridTest::importAsksFirstWhenTheGridHoldsRows()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    // The CSV uses semicolons, a decimal comma and only five of the columns; the columns it lacks
    // must take defaults, such as Swap N.
    QVERIFY(writeAll(csvPath(), "\xEF\xBB\xBFName;Position;Length;Conversion;MultiplicationFactor\r\n"
                                "Neu;100;2;None;0,5\r\n"));
    m_editor->show();

    // Declining the replace question must stop the import before any file dialog, leaving the
    // loaded row 1 as it was.
    m_prompts->answerNextQuestion(false);
    button(m_editor.get(), "Btn_ImportCSV")->click();
    QCOMPARE(m_prompts->takeShown().value(0).text,
             QStringLiteral("The table already holds rows. Replace them with the rows of the CSV file?"));
    QCOMPARE(m_prompts->takeAsked().size(), 0);
    QCOMPARE(m_editor->grid()->gridModel().text(1, variables::kName), QStringLiteral("Temp"));

    m_prompts->answerNextQuestion(true);
    m_prompts->answerNextFile(csvPath());
    button(m_editor.get(), "Btn_ImportCSV")->click();
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QCOMPARE(m_prompts->takeAsked().value(0).kind, AnsweringPrompts::FileDialog::Open);
    // One data line yields one row, so row 2 stays empty.
    const GridModel model = m_editor->grid()->gridModel();
    QCOMPARE(model.text(1, variables::kName), QStringLiteral("Neu"));
    QCOMPARE(model.text(1, variables::kMultiplicationFactor), QStringLiteral("0,5"));
    QCOMPARE(model.text(1, variables::kSwap), QStringLiteral("N"));
    QCOMPARE(model.text(2, variables::kName), QString());
    // Nothing is saved before OK.
    QCOMPARE(readAll(m_workspace.File_IEC61850_Variables), kOneConflict);
    button(m_editor.get(), "Btn_OK")->click();
    QCOMPARE(m_editor->result(), int(QDialog::Accepted));
    QVERIFY(readAll(m_workspace.File_IEC61850_Variables).contains("<row Enable=\"Y\" Name=\"Neu\""));

    // An empty grid imports without a question.
    QVERIFY(QFile::remove(m_workspace.File_IEC61850_Variables));
    m_editor->show();
    m_prompts->answerNextFile(csvPath());
    button(m_editor.get(), "Btn_ImportCSV")->click();
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    QCOMPARE(m_prompts->takeShown().size(), 0);
    QCOMPARE(m_editor->grid()->gridModel().text(1, variables::kName), QStringLiteral("Neu"));
}

void VariablesBeyondGridTest::importRefusalNamesFileLineAndReason()
{
    QVERIFY(writeAll(csvPath(), "Name,Position\r\nv,1\r\nw,2,3\r\n"));
    m_editor->show();
    m_prompts->answerNextFile(csvPath());
    button(m_editor.get(), "Btn_ImportCSV")->click();
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);
    QCOMPARE(shown.at(0).text, QStringLiteral("Error! The CSV file cannot be imported: ") +
                                   QDir::toNativeSeparators(csvPath()) +
                                   QStringLiteral("\nline 3: 3 fields where the header has 2"));
    // A refused import leaves the grid untouched.
    QCOMPARE(m_editor->grid()->gridModel().text(1, variables::kName), QString());
}

void VariablesBeyondGridTest::refusalQuotingAHugeFieldIsCut()
{
    // A header field of 10 MB is an unknown column: the box names it, but only its start.
    const QByteArray field(10 * 1024 * 1024, 'x');
    QVERIFY(writeAll(csvPath(), "Name," + field + "\r\nv,1\r\n"));
    m_editor->show();
    m_prompts->answerNextFile(csvPath());
    button(m_editor.get(), "Btn_ImportCSV")->click();
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    const QStringList lines = shown.at(0).text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Error! The CSV file cannot be imported: ") +
                              QDir::toNativeSeparators(csvPath()));
    // The reason line stays within the limit plus room for the ellipsis and the count of
    // characters left out. On failure, only the first 400 characters are printed.
    QVERIFY2(lines.at(1).size() < messages::kLineLimit + 60, qPrintable(lines.at(1).left(400)));
    QVERIFY(lines.at(1).contains(QStringLiteral("xxxxxxxxxx")));
    // Where it was cut and how much is left out: the whole line less the part shown.
    QVERIFY2(lines.at(1).endsWith(QStringLiteral(" more characters not shown)")), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).contains(QStringLiteral("\u2026 (")));
}

void VariablesBeyondGridTest::editsMarkTheCellsInvolved()
{
    // Temp covers bytes 10-13 and Press covers bytes 12-13, so both position cells are marked.
    // Alarm's bit inside byte 13 is not.
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    m_editor->show();
    EditGrid *grid = m_editor->grid();
    QVERIFY(variable_marks::isMarked(*grid, 1, variables::kPosition));
    QVERIFY(variable_marks::isMarked(*grid, 2, variables::kLength));
    QVERIFY(!variable_marks::isMarked(*grid, 3, variables::kPosition));
    QVERIFY(!variable_marks::isMarked(*grid, 1, variables::kName));
    // Zero-based item row 1 is grid row 2, Press's position cell.
    QTableWidgetItem *position = grid->item(1, variables::kPosition - 1);
    QCOMPARE(position->toolTip(), QStringLiteral("rows 1 and 2 share bytes 12-13"));
    QCOMPARE(position->background().color(), variable_marks::kWarningColour);

    // Moving row 2 away clears the marks; naming it like row 1 marks both names.
    setCell(grid, 2, variables::kPosition, QStringLiteral("14"));
    setCell(grid, 2, variables::kName, QStringLiteral("TEMP"));
    // QTRY waits because the marks may be refreshed after the edit rather than during it.
    QTRY_VERIFY(!variable_marks::isMarked(*grid, 2, variables::kPosition));
    // The cell leaves the warning colour for the fixed colour given here, and its tooltip is
    // cleared.
    QCOMPARE(position->background().color(), QColor(0xFC, 0xD6, 0xF4));
    QCOMPARE(position->toolTip(), QString());
    // Names are compared ignoring case: TEMP matches Temp, and the message quotes row 1's
    // spelling.
    QVERIFY(variable_marks::isMarked(*grid, 1, variables::kName));
    QCOMPARE(grid->item(1, variables::kName - 1)->toolTip(),
             QStringLiteral("rows 1 and 2 have the same name \"Temp\""));
}

void VariablesBeyondGridTest::okListsTheWarningsAndAsks()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    m_editor->show();
    // One edit gives OK something to save, so the warning step is reached.
    setCell(m_editor->grid(), 3, variables::kMnemonic, QStringLiteral("changed"));

    // Declining the warning keeps the editor open and the file unchanged.
    m_prompts->answerNextQuestion(false);
    button(m_editor.get(), "Btn_OK")->click();
    QCOMPARE(m_prompts->takeShown().value(0).text,
             QStringLiteral(
                 "Warning! The Variables List has these problems:\n\n- rows 1 and 2 share bytes 12-13\n\n"
                 "Save anyway?"));
    QVERIFY(m_editor->isVisible());
    QCOMPARE(readAll(m_workspace.File_IEC61850_Variables), kOneConflict);

    // Accepting saves despite the warning; the same warning is shown again and must be taken.
    m_prompts->answerNextQuestion(true);
    button(m_editor.get(), "Btn_OK")->click();
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QCOMPARE(m_editor->result(), int(QDialog::Accepted));
    QVERIFY(readAll(m_workspace.File_IEC61850_Variables).contains("Mnemonic=\"changed\""));
}

void VariablesBeyondGridTest::dataMapShowsColoursAndMarks()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    m_editor->show();
    button(m_editor.get(), "Btn_DataMap")->click();
    TFDataMap *window = m_editor->dataMap();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Data Map of the Internal Data Array"));
    DataMapView *view = window->view();

    // Byte 10 belongs to row 1 alone and shows its number. Bytes 12 and 13 are shared and show
    // "!". Byte 14 is free.
    QCOMPARE(view->markText(10), QStringLiteral("1"));
    QCOMPARE(view->markText(12), QStringLiteral("!"));
    QCOMPARE(view->markText(13), QStringLiteral("!"));
    QCOMPARE(view->markText(14), QString());
    QCOMPARE(view->fillColour(12), variable_marks::kWarningColour);
    QCOMPARE(view->fillColour(14), QColor(Qt::white));
    QVERIFY(view->fillColour(10) != view->fillColour(12) && view->fillColour(10) != QColor(Qt::white));
    // Byte 13's bit mask records bit 5 from Alarm's start bit.
    QCOMPARE(view->map().at(13).bits, quint8(1 << 5));
    QCOMPARE(view->describe(13), QStringLiteral("byte 13: row 1: Temp; row 2: Press; row 3: Alarm (bit 5)"));
    QCOMPARE(view->describe(200), QStringLiteral("byte 200: free"));

    // What is drawn: a free cell plain, a shared cell in the warning colour between its hatch lines.
    const QImage image = view->grab().toImage();
    const QRect free = view->cellRect(14);
    QCOMPARE(QColor(image.pixel(free.left() + 2, free.top() + 2)), QColor(Qt::white));
    const QRect shared = view->cellRect(12);
    int warningPixels = 0;
    for (int x = shared.left() + 1; x < shared.right(); ++x)
        warningPixels += QColor(image.pixel(x, shared.top() + 2)) == variable_marks::kWarningColour;
    QVERIFY(warningPixels > 0);

    // Closing the editor closes the map.
    button(m_editor.get(), "Btn_Cancel")->click();
    QVERIFY(!window->isVisible());
}

void VariablesBeyondGridTest::dataMapClickAndEnterSelectTheRow()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    m_editor->show();
    button(m_editor.get(), "Btn_DataMap")->click();
    DataMapView *view = m_editor->dataMap()->view();

    // Byte 11 is Temp's alone, so row 1 is selected. Byte 13 is shared by rows 1 to 3, and the
    // click still selects row 1.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->cellRect(11).center());
    QCOMPARE(m_editor->grid()->currentGridRow(), 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->cellRect(13).center());
    QCOMPARE(m_editor->grid()->currentGridRow(), 1);
    QCOMPARE(view->currentByte(), 13);

    // From the keyboard, once row 1 has moved away and byte 12 is row 2's alone.
    setCell(m_editor->grid(), 1, variables::kPosition, QStringLiteral("100"));
    QTRY_COMPARE(view->markText(12), QStringLiteral("2"));
    // The view needs focus before key events reach it.
    view->setFocus();
    // Left moves the current byte from 13 to 12, and the label describes it. Return then selects
    // that byte's row.
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(view->currentByte(), 12);
    QCOMPARE(m_editor->dataMap()->findChild<QLabel *>(QStringLiteral("L_Current"))->text(),
             QStringLiteral("byte 12: row 2: Press"));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(m_editor->grid()->currentGridRow(), 2);
}

void VariablesBeyondGridTest::dataMapFollowsEdits()
{
    QVERIFY(writeAll(m_workspace.File_IEC61850_Variables, kOneConflict));
    m_editor->show();
    button(m_editor.get(), "Btn_DataMap")->click();
    DataMapView *view = m_editor->dataMap()->view();
    QCOMPARE(view->markText(500), QString());
    // A new row 4 of length 2 at position 500 takes bytes 500 and 501. Both must show its number
    // once the map has refreshed.
    setCell(m_editor->grid(), 4, variables::kName, QStringLiteral("New"));
    setCell(m_editor->grid(), 4, variables::kLength, QStringLiteral("2"));
    setCell(m_editor->grid(), 4, variables::kPosition, QStringLiteral("500"));
    QTRY_COMPARE(view->markText(500), QStringLiteral("4"));
    QCOMPARE(view->markText(501), QStringLiteral("4"));
    // Disabling a row takes it off the map.
    setCell(m_editor->grid(), 4, variables::kEnable, QStringLiteral("N"));
    QTRY_COMPARE(view->markText(500), QString());
}

// QTEST_MAIN creates a full application object, which the widgets under test require.
QTEST_MAIN(VariablesBeyondGridTest)
#include "test_variables_beyond_grid.moc"
