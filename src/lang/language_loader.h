#pragma once

#include <QString>

struct Workspace;

namespace lang {

class TextTable;

// Rebuilds the English defaults and applies the language file of Language_Name; when that file is
// missing, Language_Name becomes English and English.lng applies when present. A language file that
// exists but cannot be read leaves the table English and returns its path, a line break and the
// reason.
QString Load_Language(Workspace &workspace, TextTable &table);

QString languageFilePath(const Workspace &workspace, const QString &languageName);

} // namespace lang
