#pragma once

#include <QString>

struct Workspace;

namespace lang {
class TextTable;
}

// The start of the program up to the point where windows apply their texts: folders, Morvex.xml, the
// program's texts, the language and the open configuration.
namespace startup {

struct Report
{
    QString settingsUnreadable; // the reason Morvex.xml could not be read, if it could not
    QString languageUnreadable; // the reason the language file could not be read, if it could not
};

// Applies the Workspace's language to the text table; a language whose file is missing becomes English.
// Returns what the language file could not be read for, or nothing.
QString loadLanguage(Workspace &workspace, lang::TextTable &texts);

Report buildWorkspace(Workspace &workspace, lang::TextTable &texts, const QString &programDir);

// The folder holding the running program file, without a trailing separator.
QString programDirOfExecutable();

} // namespace startup
