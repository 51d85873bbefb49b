#pragma once

#include <QString>
#include <QStringList>

// The command-line check of a project's variables list.
namespace tables::variables {

// Reads IEC61850_Variables.xml as the editor does and runs the editor's validation on it. Returns "OK",
// or the English message of the first failing rule (more rows than the device holds comes first), or
// "cannot be read: " and the reason. A missing file is fine: the editor would open with an empty list.
QString checkVariablesFile(const QString &path);

// The warnings of the list in English, one per line ("rows 1 and 2 share bytes 12-13"), for the rows
// the editor shows; none when the file is missing or cannot be read.
QStringList variablesWarnings(const QString &path);

} // namespace tables::variables
