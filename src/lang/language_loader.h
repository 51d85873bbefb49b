#pragma once

#include <QString>

namespace lang {

class TextTable;

// What loading a language gave.
struct LanguageLoad
{
    QString languageName; // the language now applied: the one asked for, or English when its file is missing
    QString unreadable;   // for a file that exists but cannot be read: its path, a line break and the reason
};

// Rebuilds the English defaults and applies the language file of languageName from languageDir; when
// that file is missing, English applies, with English.lng when present. A language file that exists but
// cannot be read leaves the table English.
LanguageLoad Load_Language(const QString &languageDir, const QString &languageName, TextTable &table);

QString languageFilePath(const QString &languageDir, const QString &languageName);

// The language the program starts with when none is chosen.
inline const QString kEnglish = QStringLiteral("English");

} // namespace lang
