#pragma once

#include "lang/text_id_fwd.h"
#include "tables/grid_model.h"

#include <QStringList>
#include <optional>
#include <utility>

// What one editor's grid looks like and how its list file stores it: one entry per column, from the
// number column on. The window builds its grid from this, the list file reads and writes through it.
namespace tables {

// What a column's values must be beyond what its kind allows, such as a number within limits: the
// same test the list's validation applies, so a pasted value is judged as the saved one will be.
struct ValueRule
{
    bool (*accepts)(const QString &text, QChar decimalSep) = nullptr; // the empty text is not asked
    lang::TextId takes{};                                             // what the column takes, in words
    std::optional<std::pair<int, int>> range = std::nullopt;          // %1 and %2 of takes
};

struct ColumnDef
{
    ColumnKind kind = ColumnKind::Text;
    lang::TextId headerText{};            // the column title
    std::optional<lang::TextId> hintText; // the header hint
    int width = 0;                        // pixels
    quint32 colour = 0xFFFFFF;            // data-cell background, 0xRRGGBB
    bool centred = false;
    const char *attribute = nullptr; // the row attribute of the list file; none for the number column
    QString missingValue;            // the cell text when a file row lacks the attribute
    QStringList items;               // the fixed items of a drop-down
    bool multiLine = false;          // a text that may span lines, edited in a multi-line editor
    bool oneByteText = false;        // the device stores the text one byte per character
    std::optional<ValueRule> valueRule = std::nullopt;
};

struct TableLayout
{
    int rowCount = 0; // header row included
    QList<ColumnDef> columns;
    const char *rootName = nullptr; // root element of the list file
    int keyColumn = 0;              // the list ends before the first row whose key column is blank

    QList<ColumnKind> kinds() const;
    int capacity() const { return rowCount - 1; }
    // A grid of this shape with every data row fresh and enabled, as an editor starts each showing.
    GridModel freshGrid() const;
};

} // namespace tables
