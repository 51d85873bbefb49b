#pragma once

#include "tables/list_reading.h"

#include <QString>
#include <QStringList>

// The verdict on a variables list, shared by the command-line check, the import and the compile.
namespace tables::variables {

// The first reason the list cannot go to the device: a row holding data below the first blank name
// (the editor would drop it), an enabled row without a name, else the first row that fails the
// validation.
std::optional<ListFailure> firstListFailure(const ListReading &reading, QChar decimalSep);

// Reads IEC61850_Variables.xml as the editor does and judges it as the compile does. Returns "OK",
// or the English message of the first failure (more rows than the device holds comes first), or
// "cannot be read: " and the reason. A missing file is fine: the editor would open with an empty list.
QString checkVariablesFile(const QString &path);

// The warnings of a list in the given texts, one per line: rows the editor shows enabled that the
// device does not get, types and conversions that are none of the drop-down items and how the device
// reads them, then the overlaps of the rows the device gets ("rows 1 and 2 share bytes 12-13").
QStringList listWarnings(const ListReading &reading, QChar decimalSep, const lang::TextTable &texts);

// The warnings of the file in English; none when the file is missing or cannot be read.
QStringList variablesWarnings(const QString &path);

} // namespace tables::variables
