#pragma once

#include <QString>

// The command-line check of a project's variables list.
namespace tables::variables {

// Reads IEC61850_Variables.xml as the editor does and runs the editor's validation on it. Returns "OK",
// or the English message of the first failing rule (more rows than the device holds comes first), or
// "cannot be read: " and the reason. A missing file is fine: the editor would open with an empty list.
QString checkVariablesFile(const QString &path);

} // namespace tables::variables
