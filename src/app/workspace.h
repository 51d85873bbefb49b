#pragma once

#include "common/program_info.h"

#include <QList>
#include <QString>

// The program-wide values that every window reads and several windows write: the folders beside the
// program, the open configuration and its files, the program's own texts, the values remembered for
// the device update, and the user's settings. Paths use "/" inside the program; they are shown and
// handed to other programs with the platform's native separators.

// One cell of a copied table row: its text, and whether the cell was a check box with a state of its
// own (then the text is "Y" for ticked, "N" for unticked).
struct RowClipboardEntry
{
    QString text;
    bool isStateCheckBox = false;

    friend bool operator==(const RowClipboardEntry &, const RowClipboardEntry &) = default;
};

struct Workspace
{
    QString Program_Dir;
    QString Master_Dir;
    QString Projects_Dir;
    QString Language_Dir;

    QString Conf_Name;
    QString Conf_Dir; // empty exactly when no configuration is open

    QString File_ParGen;
    QString File_IEC61850_Variables;
    QString File_TLS_Known_Cert;

    QString Title_Text;
    QString SW_Code;
    QString SW_Desc;

    QString Last_IP_Address;
    int Update_Option = 0;
    bool Read_Back = true;

    QString Language_Name;
    bool enable_internet = false;
    bool enable_update = false;
    bool enable_jump_field_tables = false;
    bool Double_Click_Auto_Size = false;

    QList<RowClipboardEntry> Row_Clipboard;

    // Sets the program folder and the three folders beside it.
    void setProgramDir(const QString &programDir);

    // Derives the three project file paths from the current configuration folder.
    void Set_Files();

    // The folder a configuration of that name has, whether or not it exists.
    QString projectDirOf(const QString &name) const { return Projects_Dir + u'/' + name; }
};

namespace program {

inline const QString kDefaultIpAddress = QStringLiteral("192.168.2.205");
inline const QString kDefaultLanguage = QStringLiteral("English");

} // namespace program
