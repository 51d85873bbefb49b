#include "tables/table_layout.h"

#include "tables/row_operations.h"

namespace tables {

QList<ColumnKind> TableLayout::kinds() const
{
    QList<ColumnKind> result;
    for (const ColumnDef &column : columns)
        result.append(column.kind);
    return result;
}

GridModel TableLayout::freshGrid() const
{
    GridModel grid(rowCount, kinds());
    for (int row = 1; row < rowCount; ++row)
        makeFreshRow(grid, row);
    return grid;
}

} // namespace tables
