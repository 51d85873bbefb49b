/*
 * Scans the rows once: the first key that trims to empty fixes the end, and each later row in use
 * is counted.
 */
#include "tables/list_end.h"

#include "common/trim.h"
#include "tables/row_operations.h"

namespace tables {

ListEnd findListEnd(const GridModel &grid, int keyColumn)
{
    ListEnd end;
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (end.row == 0) {
            if (common::trimControl(grid.text(row, keyColumn)).isEmpty())
                end.row = row;
        } else if (isRowInUse(grid, row)) {
            ++end.rowsAfterWithData;
        }
    }
    return end;
}

} // namespace tables
