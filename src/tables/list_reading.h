#pragma once

#include "tables/table_file.h"

#include <QList>
#include <functional>
#include <optional>

namespace lang {
class TextTable;
}

// What a list file means for the device. The device gets every row whose Enable is exactly "Y", while
// the editors show a row without an Enable attribute (and, in the certificates list, any Enable but
// "N") as enabled, and keep only the rows above the first one whose key (the name, the certificate) is
// blank. Every tool reads a list through this one reading, so the editors' marks, the check, the
// export, the report and the compile cannot disagree about which rows reach the device; a list on which
// the two readings would part (data below the list's end) is refused where it leaves for the device.
namespace tables {

struct ListReading
{
    TableLoad load;
    GridModel shown; // the rows as the editor shows them
    // Per grid row (index 0 unused): the Enable attribute as the file holds it; none when it is missing.
    QList<std::optional<QString>> enableInFile;

    // The device gets row r only when its Enable in the file is exactly "Y".
    bool enabledInFile(int r) const { return enableInFile.value(r) == QLatin1String("Y"); }
};

// Reads a list file; a missing file is an empty list.
ListReading readListFile(const QString &path, const TableLayout &layout);

// The reading of a grid an editor holds, as it will be saved: the rows above the list end, with Enable
// "Y" where the box is ticked.
ListReading readListGrid(const GridModel &grid, int keyColumn);

// Row r is shown enabled: its Enable box is ticked.
bool isShownEnabled(const GridModel &grid, int r);

// The first row whose key column is blank; rowCount() when every row has a key.
int listEndRow(const GridModel &grid, int keyColumn);

// The rows the device gets, from the top: those with Enable exactly "Y" in the file.
QList<int> compiledRows(const ListReading &reading);

// Rows above the list end that the editor shows enabled but the device does not get until the editor
// saves the list.
QList<int> rowsShownButNotCompiled(const ListReading &reading, int keyColumn);

// One line per row of rowsShownButNotCompiled, saying what the file holds instead of "Y".
QStringList notCompiledWarnings(const ListReading &reading, int keyColumn, const lang::TextTable &texts);

// The grid as the device reads it: the shown grid with every Enable box as the file has it.
GridModel deviceGrid(const ListReading &reading);

// Why a list cannot go to the device as it stands: the first failing row, told in any language.
struct ListFailure
{
    int row = 0;
    std::function<QString(const lang::TextTable &)> message;
};

// A row below the list end that holds data would be dropped by the editor and never reach the device.
std::optional<ListFailure> dataBelowListEnd(const GridModel &grid, const TableLayout &layout);

// A row the device would get although its key is blank: the editor shows it as the list's end.
std::optional<ListFailure> compiledRowWithoutKey(const ListReading &reading, const TableLayout &layout);

} // namespace tables
