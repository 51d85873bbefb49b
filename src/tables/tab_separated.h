#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// Cells as spreadsheets put them on the clipboard: a tab between the cells of a row, a line break
// between rows, and a cell that holds a tab, a quote or a line break in quotes with its quotes doubled.
namespace tables {

// Cell texts row by row; rows may differ in length.
using TextBlock = QList<QStringList>;

// Splits text into rows at LF, CR LF or CR and rows into cells at tabs. A cell that starts with a quote
// runs to the matching quote: tabs and line breaks inside belong to it, and "" is one quote. A quote
// that is never closed is an ordinary character, and so is one inside a cell. One line break at the end
// of the text ends the last row and opens no other. The empty text is one empty cell.
TextBlock parseTabSeparated(QStringView text);

// Whether text says it is cells rather than plain lines: it holds a tab or starts with a quote. A
// certificate copied from a file is plain lines.
bool isCellBlock(QStringView text);

// The block as spreadsheets write it: every row ended by LF, the last one too (so a last row of one
// empty cell is kept), and each cell quoted only when it must be.
QString writeTabSeparated(const TextBlock &block);

} // namespace tables
