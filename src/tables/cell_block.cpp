/*
 * Turns rectangles of grid cells into clipboard text, and clipboard text or a delete into lists of
 * cell changes. Copy asks copiedText for each cell and joins rows with writeTabSeparated. Delete
 * fills a scratch two-row grid with makeFreshRow and copies its defaults. Paste checks the block's
 * size against the layout, then each cell with cellRefusal, and returns either every change or a
 * refusal with none. Row 0 and column 0, the header row and the number column, are never changed.
 */
#include "tables/cell_block.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/row_operations.h"

#include <algorithm>

namespace tables {

namespace {

bool isCheckBox(ColumnKind kind)
{
    return kind == ColumnKind::TextCheckBox || kind == ColumnKind::StateCheckBox;
}

// What a pasted text makes of a cell of the column: a state check box keeps its state apart from the
// text, every other cell holds the text itself.
Cell pastedCell(const ColumnDef &column, const QString &text)
{
    // A state check box ticks on "Y" and unticks on anything else that passed cellRefusal, which
    // leaves only "N" or empty; its text stays empty.
    if (column.kind == ColumnKind::StateCheckBox)
        return Cell{QString(), text == QLatin1String("Y")};
    return Cell{text, false};
}

qsizetype widthOf(const TextBlock &block)
{
    qsizetype width = 0;
    // Rows may differ in length, so the block is as wide as its longest row; an empty block has
    // width 0.
    for (const QStringList &row : block)
        width = std::max(width, row.size());
    return width;
}

QString titleOf(const lang::TextTable &texts, const TableLayout &layout, int column)
{
    return texts[layout.columns.at(column).headerText];
}

} // namespace

QString copiedText(const GridModel &grid, int row, int column)
{
    switch (grid.kind(column)) {
    case ColumnKind::StateCheckBox:
        return grid.ticked(row, column) ? QStringLiteral("Y") : QStringLiteral("N");
    case ColumnKind::TextCheckBox: {
        const QString &text = grid.text(row, column);
        // Anything a text check box holds other than empty or "Y" copies as "N", so what it copies
        // is one of the texts a paste accepts into a check box.
        return text.isEmpty() || text == QLatin1String("Y") ? text : QStringLiteral("N");
    }
    case ColumnKind::Number:
    case ColumnKind::Text:
    case ColumnKind::DropDownList:
    case ColumnKind::EditableDropDown:
        break;
    }
    return grid.text(row, column);
}

QString copyCells(const GridModel &grid, CellRange range)
{
    TextBlock block;
    for (int row = range.top; row <= range.bottom; ++row) {
        QStringList cells;
        for (int column = range.left; column <= range.right; ++column)
            cells.append(copiedText(grid, row, column));
        block.append(cells);
    }
    return writeTabSeparated(block);
}

CellChanges clearCells(const TableLayout &layout, CellRange range)
{
    // A cleared cell holds what the row operations give a new row, but a check box is unticked.
    GridModel fresh(2, layout.kinds());
    // Row 0 of the scratch grid stands for the header row; row 1 is the one whose defaults are
    // copied.
    makeFreshRow(fresh, 1);
    CellChanges changes;
    // Starting at row 1 and column 1 leaves the header row and the number column alone even when
    // the range covers them.
    for (int row = std::max(range.top, 1); row <= range.bottom; ++row) {
        for (int column = std::max(range.left, 1); column <= range.right; ++column) {
            const Cell cleared = isCheckBox(layout.columns.at(column).kind) ? Cell{} : fresh.cell(1, column);
            changes.append({{row, column}, cleared});
        }
    }
    return changes;
}

QString PasteRefusal::message(const lang::TextTable &texts, const TableLayout &layout) const
{
    using lang::TextId;
    switch (kind) {
    case Kind::BadCell:
        return texts[TextId::PasteRefused].arg(
            QString::number(cell.row), titleOf(texts, layout, cell.column),
            why ? why->message(texts, layout.columns.at(cell.column), value) : QString());
    case Kind::PastLastRow:
        return texts[TextId::PastePastLastRow].arg(QString::number(size), QString::number(cell.row),
                                                   QString::number(layout.rowCount - 1));
    case Kind::PastLastColumn:
        return texts[TextId::PastePastLastColumn].arg(QString::number(size),
                                                      titleOf(texts, layout, cell.column),
                                                      titleOf(texts, layout, int(layout.columns.size()) - 1));
    }
    return QString();
}

BlockPaste pasteBlock(const TableLayout &layout, CellPosition at, const TextBlock &block, QChar decimalSep)
{
    const int rows = int(block.size());
    const int columns = int(widthOf(block));
    // The range is filled in even when the paste is refused, so the caller knows which cells the
    // block covers; a 2-row, 4-column block at row 3, column 2 covers rows 3 to 4 and columns 2 to
    // 5.
    BlockPaste result{{}, {at.row, at.column, at.row + rows - 1, at.column + columns - 1}, std::nullopt};
    if (at.row < 1 || at.column < 1)
        return result; // the header row and the number column take no paste
    using Kind = PasteRefusal::Kind;
    // rowCount counts the header row, so the last data row is rowCount - 1, the number the message
    // quotes.
    if (result.range.bottom >= layout.rowCount) {
        result.refusal = PasteRefusal{Kind::PastLastRow, at, std::nullopt, QString(), rows};
        return result;
    }
    if (result.range.right >= layout.columns.size()) {
        result.refusal = PasteRefusal{Kind::PastLastColumn, at, std::nullopt, QString(), columns};
        return result;
    }
    for (int i = 0; i < rows; ++i) {
        // Each row is walked only to its own length, so cells past the end of a short row get no
        // change.
        for (int j = 0; j < block.at(i).size(); ++j) {
            const CellPosition cell{at.row + i, at.column + j};
            const ColumnDef &column = layout.columns.at(cell.column);
            const QString &text = block.at(i).at(j);
            if (auto why = cellRefusal(column, text, decimalSep)) {
                // Changes gathered before the bad cell are dropped, so a refused paste changes
                // nothing.
                result.changes.clear();
                result.refusal = PasteRefusal{Kind::BadCell, cell, why, text, 0};
                return result;
            }
            result.changes.append({cell, pastedCell(column, text)});
        }
    }
    return result;
}

} // namespace tables
