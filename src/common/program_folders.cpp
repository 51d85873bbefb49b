/*
 * Strips trailing slashes from the program folder, then derives the MASTER, PROJECTS and LANGUAGE
 * paths from it. Example: "/opt/app//" gives "/opt/app/MASTER".
 */
#include "common/program_folders.h"

void ProgramFolders::setProgramDir(const QString &programDir)
{
    Program_Dir = programDir;
    while (Program_Dir.size() > 1 && Program_Dir.endsWith(u'/'))
        Program_Dir.chop(1);
    Master_Dir = Program_Dir + QStringLiteral("/MASTER");
    Projects_Dir = Program_Dir + QStringLiteral("/PROJECTS");
    Language_Dir = Program_Dir + QStringLiteral("/LANGUAGE");
}
