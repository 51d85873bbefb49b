#pragma once

#include <QString>
#include <QStringList>

struct Workspace;

// Configurations are the folders under PROJECTS: creating, listing, finding and opening them.
namespace configurations {

// A configuration name decides a folder path, so it must name exactly one folder on every platform a
// configuration may move to: no path separator, no "." or "..", no character that Windows forbids in
// file names (< > : " / \ | ? * and control characters), no trailing dot or blank, and no reserved
// device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension).
bool isUsableName(const QString &name);

enum class CreateResult {
    Created,
    EmptyName,    // text 107
    Exists,       // text 106
    NotCreatable, // text 105: the name cannot name a folder
    FolderFailed, // text 1043: a usable name, but the system refused the folder; see reason
};

// Creates the configuration folder with its bin sub-folder and makes it the current configuration.
// The name is taken exactly as typed. Anything but Created leaves the Workspace unchanged; when the
// system refuses the folder, reason (if given) receives its words for why.
CreateResult createNew(Workspace &workspace, const QString &name, QString *reason = nullptr);

// The names of the configuration folders, hidden folders left out, in alphabetical order without
// regard to case.
QStringList Load_Existing_Configuration(const QString &projectsDir);

// Index of the first entry equal to name without regard to the case of ASCII letters, or -1.
int Search_Open_Conf(const QStringList &names, const QString &name);

// The name of the open configuration as its folder spells it; empty when none is open.
QString currentFolderName(const Workspace &workspace);

// The configuration name lies in the open configuration's folder: comparing the two would compare a
// folder with itself. Links are seen through.
bool isOpen(const Workspace &workspace, const QString &name);

// Makes the chosen configuration current; an empty name closes the current one.
void open(Workspace &workspace, const QString &name);

} // namespace configurations
