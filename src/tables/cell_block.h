#pragma once

#include "tables/cell_values.h"
#include "tables/field_jump.h"
#include "tables/grid_model.h"
#include "tables/tab_separated.h"
#include "tables/table_layout.h"

#include <QList>
#include <optional>

namespace lang {
class TextTable;
}

// Blocks of cells for the spreadsheet keys of the editing grids: the text a copy puts on the clipboard,
// and the changes a paste or a delete makes. Each paste or delete is one list of changes, checked
// whole before anything changes and then applied at once.
namespace tables {

// A rectangle of data cells in grid coordinates, its corners included.
struct CellRange
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// One cell's new content: its text, or for a state check box its ticked state.
struct CellChange
{
    CellPosition cell;
    Cell value;

    friend bool operator==(const CellChange &, const CellChange &) = default;
};
using CellChanges = QList<CellChange>;

// A cell as a copy gives it: its text; a check box "Y" when ticked, else "N", except that a text check
// box left empty stays empty.
QString copiedText(const GridModel &grid, int row, int column);

// The cells of range as tab-separated text, one line per row.
QString copyCells(const GridModel &grid, CellRange range);

// Delete: every cell of range emptied as a new row holds it (a drop-down without a pick), and every
// check box unticked.
CellChanges clearCells(const TableLayout &layout, CellRange range);

// Why a paste changes nothing, and where.
struct PasteRefusal
{
    enum class Kind {
        BadCell,        // a cell the column cannot hold (why, value)
        PastLastRow,    // the block is longer than the rows from where it starts (size: its rows)
        PastLastColumn, // the block is wider than the columns from where it starts (size: its columns)
    };
    Kind kind = Kind::BadCell;
    CellPosition cell; // BadCell: the cell; otherwise the cell the block starts at
    std::optional<CellRefusal> why;
    QString value;
    int size = 0;

    QString message(const lang::TextTable &texts, const TableLayout &layout) const;
    friend bool operator==(const PasteRefusal &, const PasteRefusal &) = default;
};

struct BlockPaste
{
    CellChanges changes; // none when refused
    CellRange range;     // the cells the block covers
    std::optional<PasteRefusal> refusal;
};

// The changes that paste block into the grid with its first cell at at (a data cell), row by row. The block
// must fit below and right of at, and every cell must be one its column holds (cellRefusal, with the regional
// decimalSep); the first that does not refuses the whole paste. A check box takes "Y" (ticked), "N" or
// an empty cell (unticked); rows shorter than the block's longest row leave the cells after them alone.
BlockPaste pasteBlock(const TableLayout &layout, CellPosition at, const TextBlock &block, QChar decimalSep);

} // namespace tables
