#pragma once

#include "common/program_folders.h"
#include "common/program_info.h"
#include "common/project_paths.h"
#include "lang/language_loader.h"
#include "tables/row_clipboard.h"
#include "tables/table_options.h"
#include "update/device_update_values.h"

#include <QString>

// The program-wide values, in three parts by how long they hold: the folders beside the program (fixed
// after start-up), the user's settings (kept in Morvex.xml) and the session (the open configuration,
// the values of the device update, the copied row). Windows and routines below the shell take only the
// part they need, or plain values out of it, never the whole Workspace.

struct ProgramSettings : tables::TableOptions
{
    QString Language_Name;
    bool enable_internet = false;
    bool enable_update = false;
};

struct Session : ProjectPaths, update::DeviceUpdateValues
{
    QString Conf_Name;
    tables::RowClipboard Row_Clipboard;
};

struct Workspace : ProgramFolders, ProgramSettings, Session
{
    QString Title_Text;
    QString SW_Code;
    QString SW_Desc;

    // The folder a configuration of that name has, whether or not it exists.
    QString projectDirOf(const QString &name) const { return Projects_Dir + u'/' + name; }

    ProgramFolders &folders() { return *this; }
    ProgramSettings &settings() { return *this; }
    Session &session() { return *this; }
};

namespace program {

inline const QString kDefaultIpAddress = QStringLiteral("192.168.2.205");
inline const QString kDefaultLanguage = lang::kEnglish;

} // namespace program
