#include "app/workspace.h"

void Workspace::setProgramDir(const QString &programDir)
{
    Program_Dir = programDir;
    while (Program_Dir.size() > 1 && Program_Dir.endsWith(u'/'))
        Program_Dir.chop(1);
    Master_Dir = Program_Dir + QStringLiteral("/MASTER");
    Projects_Dir = Program_Dir + QStringLiteral("/PROJECTS");
    Language_Dir = Program_Dir + QStringLiteral("/LANGUAGE");
}

void Workspace::Set_Files()
{
    File_ParGen = Conf_Dir + QStringLiteral("/ParGen.xml");
    File_IEC61850_Variables = Conf_Dir + QStringLiteral("/IEC61850_Variables.xml");
    File_TLS_Known_Cert = Conf_Dir + QStringLiteral("/TLS_Known_Cert.xml");
}
