#pragma once

#include <QString>

// The folder of the open configuration and the three project files in it.
struct ProjectPaths
{
    QString Conf_Dir; // empty exactly when no configuration is open

    QString File_ParGen;
    QString File_IEC61850_Variables;
    QString File_TLS_Known_Cert;

    // Derives the three project file paths from the configuration folder.
    void Set_Files();
};
