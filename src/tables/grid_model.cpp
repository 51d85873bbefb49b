/*
 * Keeps every cell in one row-major list of rowCount times columnCount entries. The style is a
 * check-box grid as soon as any column is a state check box. The number column is filled at
 * construction.
 */
#include "tables/grid_model.h"

namespace tables {

GridModel::GridModel(int rowCount, const QList<ColumnKind> &kinds)
    : m_rowCount(rowCount), m_kinds(kinds),
      m_style(kinds.contains(ColumnKind::StateCheckBox) ? GridStyle::CheckBoxGrid : GridStyle::TextGrid),
      m_cells(qsizetype(rowCount) * kinds.size())
{
    numberRows();
}

bool GridModel::isDataCell(int row, int column) const
{
    return row > 0 && row < m_rowCount && column > 0 && column < columnCount();
}

void GridModel::numberRows()
{
    for (int row = 1; row < m_rowCount; ++row)
        setText(row, 0, QString::number(row));
}

} // namespace tables
