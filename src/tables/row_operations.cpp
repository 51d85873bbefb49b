/*
 * Implements row delete, insert, copy and paste on a GridModel, touching columns 1 onward only.
 * Moves copy whole cells, so a state check box's tick travels with its text. The row that falls
 * free is reset differently for text grids and check-box grids. Pasting goes through checkPaste,
 * then pasteMessageText, then Paste_Row.
 */
#include "tables/row_operations.h"

#include "common/trim.h"
#include "lang/text_ids.h"

namespace tables {

namespace {

void copyRow(GridModel &grid, int from, int to)
{
    for (int column = 1; column < grid.columnCount(); ++column)
        grid.cell(to, column) = grid.cell(from, column);
}

// A fresh row of a check-box grid: texts empty, the Enable box of column 1 ticked, other boxes unticked.
void clearCheckBoxRow(GridModel &grid, int r)
{
    for (int column = 1; column < grid.columnCount(); ++column)
        grid.cell(r, column) = Cell{QString(), column == 1 && grid.kind(column) == ColumnKind::StateCheckBox};
}

void clearTextRow(GridModel &grid, int r)
{
    for (int column = 1; column < grid.columnCount(); ++column)
        grid.cell(r, column) = Cell{};
}

} // namespace

void makeFreshRow(GridModel &grid, int r)
{
    if (grid.style() == GridStyle::TextGrid) {
        clearTextRow(grid, r);
        grid.setText(r, 1, QStringLiteral("Y"));
    } else {
        clearCheckBoxRow(grid, r);
    }
}

void Del_Row(GridModel &grid, int r)
{
    // Row 0, and any row at or beyond rowCount, leaves the grid unchanged.
    if (!grid.isDataCell(r, 1))
        return;
    const int last = grid.rowCount() - 1;
    // With data rows 1..4, deleting row 2 copies 3 to 2 and 4 to 3, then resets row 4.
    for (int row = r; row < last; ++row)
        copyRow(grid, row + 1, row);
    // The freed last row differs between the styles: unticked in a text grid, ticked in a check-box grid.
    if (grid.style() == GridStyle::TextGrid)
        clearTextRow(grid, last);
    else
        clearCheckBoxRow(grid, last);
}

void Ins_Row(GridModel &grid, int r)
{
    if (!grid.isDataCell(r, 1))
        return;
    // Rows move from the bottom up so that none is overwritten before it has moved. With data rows
    // 1..4 and r = 2, row 3 goes to 4, then row 2 goes to 3.
    for (int row = grid.rowCount() - 2; row >= r; --row)
        copyRow(grid, row, row + 1);
    makeFreshRow(grid, r);
}

void Copy_Row(const GridModel &grid, int r, RowClipboard &clipboard)
{
    clipboard.clear();
    for (int column = 1; column < grid.columnCount(); ++column) {
        if (grid.kind(column) == ColumnKind::StateCheckBox)
            clipboard.append({grid.ticked(r, column) ? QStringLiteral("Y") : QStringLiteral("N"), true});
        else
            clipboard.append({grid.text(r, column), false});
    }
}

bool isRowInUse(const GridModel &grid, int r)
{
    for (int column = 1; column < grid.columnCount(); ++column) {
        const ColumnKind kind = grid.kind(column);
        if (kind == ColumnKind::TextCheckBox || kind == ColumnKind::StateCheckBox)
            continue;
        const QString &text = grid.text(r, column);
        if (grid.style() == GridStyle::TextGrid ? !common::trimControl(text).isEmpty() : !text.isEmpty())
            return true;
    }
    return false;
}

PasteCheck checkPaste(const GridModel &grid, int r, const RowClipboard &clipboard, bool copied)
{
    if (!copied)
        return PasteCheck::NothingCopied;
    // One entry per data column is required, so a row copied from a grid of another width gives
    // ClipboardMismatch.
    if (clipboard.size() != grid.columnCount() - 1)
        return PasteCheck::ClipboardMismatch;
    return isRowInUse(grid, r) ? PasteCheck::RowInUse : PasteCheck::Free;
}

std::optional<lang::TextId> pasteMessageText(PasteCheck check)
{
    switch (check) {
    case PasteCheck::NothingCopied:
        return lang::TextId::PasteWithoutCopy;
    case PasteCheck::ClipboardMismatch:
        return lang::TextId::PasteFromOtherTable;
    case PasteCheck::RowInUse:
        return lang::TextId::PasteOverUsedRow;
    case PasteCheck::Free:
        break;
    }
    return std::nullopt;
}

void Paste_Row(GridModel &grid, int r, const RowClipboard &clipboard)
{
    // The same width test guards the write itself, so a clipboard of another width writes nothing.
    if (!grid.isDataCell(r, 1) || clipboard.size() != grid.columnCount() - 1)
        return;
    for (int column = 1; column < grid.columnCount(); ++column) {
        const RowClipboardEntry &entry = clipboard.at(column - 1);
        // A state check box is ticked only by exactly "Y"; other entries replace the cell's text
        // and leave its tick as it was.
        if (entry.isStateCheckBox)
            grid.setTicked(r, column, entry.text == QLatin1String("Y"));
        else
            grid.setText(r, column, entry.text);
    }
}

} // namespace tables
