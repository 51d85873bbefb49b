/*
 * Set_Files appends fixed file names to Conf_Dir, so it must run again each time Conf_Dir changes.
 */
#include "common/project_paths.h"

void ProjectPaths::Set_Files()
{
    File_ParGen = Conf_Dir + QStringLiteral("/ParGen.xml");
    File_IEC61850_Variables = Conf_Dir + QStringLiteral("/IEC61850_Variables.xml");
    File_TLS_Known_Cert = Conf_Dir + QStringLiteral("/TLS_Known_Cert.xml");
}
