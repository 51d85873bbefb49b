#pragma once

#include "tables/cell_block.h"
#include "tables/field_jump.h"
#include "tables/table_layout.h"
#include "tables/table_options.h"

#include <QTableWidget>
#include <QUndoStack>
#include <functional>
#include <optional>

class MultiLineDelegate;
class QAbstractButton;

// The editing grid of a table editor. It shows a GridModel: the header row is the horizontal header,
// the number column the vertical header (so both stay in place while scrolling, a click on a number
// selects its row and rows keep their numbers), and data cell (r, c) of the model is cell (r - 1, c - 1)
// of the widget. Each column gets the in-place editor of its kind. Outside an open editor the grid takes
// a spreadsheet's keys: Ctrl+C copies the selected cells as tab-separated text, Ctrl+V pastes such a
// block from the selected cell on, checked whole first, and Delete clears the selected cells. Every change
// of the cells is one step of the grid's undo stack: Ctrl+Z undoes it, Ctrl+Y and Ctrl+Shift+Z redo it,
// and the changed cells end up selected. Inside an open editor the keys undo the editor's typing.
class EditGrid : public QTableWidget
{
    Q_OBJECT

public:
    EditGrid(const tables::TableLayout &layout, const tables::TableOptions &options, QWidget *parent);

    using QTableWidget::edit;

    // Puts every data cell and the row numbers of the model into the widget.
    void showModel(const tables::GridModel &model);
    // Reads the widget back into a model of the layout's shape.
    tables::GridModel gridModel() const;
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    // The current cell in model coordinates; row 0 / column 0 when the widget has no current cell.
    tables::CellPosition currentGridCell() const;
    void setCurrentGridCell(tables::CellPosition cell);
    // The row the row operations act on: the current row, row 1 when there is none.
    int currentGridRow() const;

    // Ends an open in-place editor, keeping what it holds, so the model reads the user's last typing.
    void finishEditing();

    // Column titles, entry c for model column c (entry 0 is the number column's title).
    void setHeaderTexts(const QStringList &titles);
    // Header hints, entry c - 1 for model column c.
    void setHeaderHints(const QStringList &hints);

    // The hint of a multi-line cell's editor: which keys start a line, save and cancel.
    void setMultiLineHint(const QString &hint);
    // Gives the multi-line cells a button that asks for their text from a file (fileRequested), with
    // its caption and hint; Ctrl+O on such a cell asks the same.
    void setFileButton(const QString &caption, const QString &hint);

    // Resizes column c to its widest content when the double click was on the header row and the user
    // allows it.
    void Auto_Size_Col(int r, int c);
    // The Enter walk; true when the key was consumed.
    bool Jump_Next_Field(int key);

    // The selected data cells: the rectangle around the selection, else the current cell; nothing
    // when neither is a data cell.
    std::optional<tables::CellRange> selectedGridRange() const;
    // What the window keeps beside the cells (its marks) and undoes and redoes with a step; undone is
    // true when the step was undone.
    using StepFollower = std::function<void(bool undone)>;
    // Writes every change of one edit into the cells, one after the other with nothing in between, so
    // that they stand or fall together, as one step the user can undo. Every change of the cells goes
    // through here: a cell's editor, a check box, a paste, Delete, the row buttons, an import. Changes
    // that leave a cell as it is are dropped, and a step that changes nothing is not kept.
    void applyCellChanges(const tables::CellChanges &changes, const StepFollower &follower = {});
    // The changes that make the grid show model: only the cells that differ.
    tables::CellChanges changesTo(const tables::GridModel &model) const;
    // The steps of this showing; cleared when a window loads its file.
    QUndoStack &undoStack() { return m_steps; }

signals:
    // A paste changed nothing; the window tells the user why.
    void pasteRefused(const tables::PasteRefusal &refusal);
    // The user asked for the cell's text from a file.
    void fileRequested(tables::CellPosition cell);

protected:
    // A click on the selected cell opens its editor at once. The view's own way waits for the
    // double-click delay and swallows whatever is typed meanwhile.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class EditGridStep;

    // Writes the changes into the cells, without a step.
    void writeCells(const tables::CellChanges &changes);
    // Selects the smallest block around the changed cells, its first cell current.
    void selectChangedCells(const tables::CellChanges &changes);
    tables::Cell cellValue(tables::CellPosition position) const;
    // The spreadsheet keys outside an open editor; true when the key was one of them.
    bool spreadsheetKey(const QKeyEvent *event);
    void copySelectedCells();
    void pasteClipboard();
    void clearSelectedCells();
    // Ctrl+V of plain lines on a multi-line cell: opens its editor with the clipboard's text in place of
    // the cell's, so a certificate is pasted whole, lines and all.
    bool pasteIntoMultiLineCell();
    void buildCells();
    void setUpDelegates();

    const tables::TableLayout &m_layout;
    const tables::TableOptions &m_options; // the user may change them between showings
    QAbstractButton *m_corner = nullptr;
    MultiLineDelegate *m_multiLine = nullptr;
    QUndoStack m_steps;
};
