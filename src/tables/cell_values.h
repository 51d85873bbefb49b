#pragma once

#include "tables/table_layout.h"

#include <QStringList>
#include <QStringView>
#include <optional>

namespace lang {
class TextTable;
}

// What a cell of a column may hold, as its in-place editor lets the user enter it: the one judgement
// of a single value, shared by the paste into a grid and the CSV import.
namespace tables {

// The most characters a one-line cell's editor takes.
inline constexpr int kLongestOneLineText = 32767;

// The texts a cell of the column takes besides the empty text: a drop-down list's items, "Y" and "N"
// for a check box; none for a free text.
QStringList fixedValues(const ColumnDef &column);

// A character below U+0020, or DEL. With lineBreaksAllowed, tab, CR and LF are text.
bool holdsControlCharacter(QStringView text, bool lineBreaksAllowed = false);

// A value quoted in a message: a long one by its start, so the message stays readable.
QString shownValue(const QString &value);

// What the column takes besides the empty cell, in words: its fixed values quoted, or what its value
// rule takes ("a whole number from 1 to 4"); empty for a free text.
QString valuesInWords(const ColumnDef &column, const lang::TextTable &texts);

// Why a text cannot go into a cell of a column.
struct CellRefusal
{
    enum class Reason {
        NotAValue,        // none of the fixed values, or not what the column's value rule takes
        LineBreak,        // a line break in a one-line cell
        ControlCharacter, // any other control character
        TooLong,          // more characters than a one-line cell takes
        NotOneByte,       // a character the device does not store, in a column it stores byte by byte
    };
    Reason reason = Reason::NotAValue;
    QChar character; // NotOneByte: the first such character

    // Why, in words, for the refused value in the column.
    QString message(const lang::TextTable &texts, const ColumnDef &column, const QString &value) const;
    friend bool operator==(const CellRefusal &, const CellRefusal &) = default;
};

// Nothing when a cell of the column may hold text. The empty text always fits: it is what a new row
// holds. A fixed value must match exactly; a one-line cell takes no line break or other control
// character and at most kLongestOneLineText characters, a multi-line one takes tabs and line breaks;
// a text the device stores byte by byte only characters up to U+00FF; and the column's value rule is
// asked last, with the regional decimalSep.
std::optional<CellRefusal> cellRefusal(const ColumnDef &column, const QString &text, QChar decimalSep);

} // namespace tables
