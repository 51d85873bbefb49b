#pragma once

#include <QList>
#include <QString>

// The data of one editing grid, without any widget: a fixed number of rows and columns, row 0 the
// header row, column 0 the number column. Row operations, validation and the list files work on it;
// the window only shows and edits it.
namespace tables {

enum class ColumnKind {
    Number,           // column 0: the row number
    Text,             // free text
    DropDownList,     // one of the column's fixed items, empty until one is picked
    EditableDropDown, // an item or free text
    TextCheckBox,     // the text "Y" (ticked) or "N" (unticked); any other text shows unticked
    StateCheckBox,    // a ticked state held apart from the text
};

// A grid whose check boxes are all text check boxes holds nothing but texts; a grid with a state
// check box keeps a ticked state beside its texts. The row operations have one form for each.
enum class GridStyle { TextGrid, CheckBoxGrid };

struct Cell
{
    QString text;
    bool ticked = false;

    friend bool operator==(const Cell &, const Cell &) = default;
};

class GridModel
{
public:
    // kinds holds one entry per column, column 0 (the number column) included.
    GridModel(int rowCount, const QList<ColumnKind> &kinds);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_kinds.size()); }
    ColumnKind kind(int column) const { return m_kinds.at(column); }
    GridStyle style() const { return m_style; }
    bool isDataCell(int row, int column) const;

    const Cell &cell(int row, int column) const { return m_cells.at(index(row, column)); }
    Cell &cell(int row, int column) { return m_cells[index(row, column)]; }
    const QString &text(int row, int column) const { return cell(row, column).text; }
    void setText(int row, int column, const QString &text) { cell(row, column).text = text; }
    bool ticked(int row, int column) const { return cell(row, column).ticked; }
    void setTicked(int row, int column, bool ticked) { cell(row, column).ticked = ticked; }

    // Writes 1, 2, 3 ... into the number column of the data rows.
    void numberRows();

    friend bool operator==(const GridModel &, const GridModel &) = default;

private:
    int index(int row, int column) const { return row * columnCount() + column; }

    int m_rowCount;
    QList<ColumnKind> m_kinds;
    GridStyle m_style;
    QList<Cell> m_cells;
};

} // namespace tables
