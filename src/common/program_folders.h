#pragma once

#include <QString>

// The folders beside the program, fixed once start-up has found the program. Paths use "/" inside the
// program; they are shown and handed to other programs with the platform's native separators.
struct ProgramFolders
{
    QString Program_Dir;
    QString Master_Dir;
    QString Projects_Dir;
    QString Language_Dir;

    // Sets the program folder and the three folders beside it.
    void setProgramDir(const QString &programDir);
};
