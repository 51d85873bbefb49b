#pragma once

#include "tables/list_reading.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace lang {
class TextTable;
}

// The variables list as a CSV file for spreadsheets: a header line with the 12 attribute names of
// IEC61850_Variables.xml in the file's order, then one line per grid row, every value exactly as its
// cell holds it.
namespace tables::variables {

// The last row the user filled (a check box alone fills nothing), 0 when none: an export from the
// editor takes the rows up to it.
int lastRowInUse(const GridModel &grid);

// UTF-8 with a byte-order mark and CR LF, comma-separated: the header and grid rows 1 ... rowCount.
QByteArray exportCsv(const GridModel &grid, int rowCount);

// Why a CSV file is refused, and on which line.
struct CsvProblem
{
    enum class Kind {
        NoHeader,
        UnknownColumn,
        ColumnTwice,
        FieldCount,
        Malformed,
        NotUtf8,
        TooManyRows,
        BadCell,          // a value the column's cell cannot hold
        ControlCharacter, // a cell holds a character below U+0020 (NUL included) or DEL
    };
    Kind kind = Kind::Malformed;
    int line = 0;
    QString column;   // UnknownColumn, ColumnTwice, BadCell, ControlCharacter
    int count = 0;    // FieldCount: the fields on the line; TooManyRows: the rows the table holds
    int expected = 0; // FieldCount: the columns of the header
    QString value;    // BadCell: the cell as the file holds it

    // "line 4: 11 fields where the header has 12"
    QString message(const lang::TextTable &texts) const;
    friend bool operator==(const CsvProblem &, const CsvProblem &) = default;
};

struct CsvImport
{
    GridModel grid; // the file's rows from row 1 on; the rows below are fresh
    int rows = 0;
    std::optional<CsvProblem> problem;
};

// Reads a CSV file into a fresh variables grid. The separator is the header line's (comma, semicolon
// or tab); columns are matched by name in any order and letter case; a missing column gives each row
// the value of a missing attribute in the list file. An unknown or repeated column, a line that is no
// CSV or has another number of fields than the header, and more rows than the table holds are refused,
// and so is a cell the grid's cell could not hold: a drop-down value other than one of its items
// exactly, a check box other than "Y", "N" or empty (unticked, as "N"), a control character anywhere.
CsvImport importCsv(QByteArrayView content);

// The imported rows as a list file holding them would be read: each with its Enable as the CSV has it,
// so an enabled row without a name is found as in a file.
ListReading readingOf(const CsvImport &imported);

} // namespace tables::variables
