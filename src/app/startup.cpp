#include "app/startup.h"

#include "app/configurations.h"
#include "app/settings_file.h"
#include "app/workspace.h"
#include "common/folder_names.h"
#include "lang/language_loader.h"
#include "lang/text_table.h"

#include <QCoreApplication>
#include <QDir>

namespace startup {

namespace {

void createFolderWhenMissing(const QString &path)
{
    QDir().mkdir(path); // one level; a failure shows later, where the folder is needed
}

} // namespace

QString loadLanguage(Workspace &workspace, lang::TextTable &texts)
{
    const lang::LanguageLoad loaded =
        lang::Load_Language(workspace.Language_Dir, workspace.Language_Name, texts);
    workspace.Language_Name = loaded.languageName;
    return loaded.unreadable;
}

QString programDirOfExecutable()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

Report buildWorkspace(Workspace &workspace, lang::TextTable &texts, const QString &programDir)
{
    Report report;
    workspace.setProgramDir(programDir);
    createFolderWhenMissing(workspace.Master_Dir);
    createFolderWhenMissing(workspace.Projects_Dir);
    createFolderWhenMissing(workspace.Language_Dir);

    workspace.Conf_Name.clear();
    workspace.Read_Back = true;
    report.settingsUnreadable = settings_file::read(workspace).unreadableReason;

    workspace.Title_Text = program::kTitleText;
    workspace.SW_Code = program::kSwCode;
    workspace.SW_Desc = program::kSwDesc;

    report.languageUnreadable = loadLanguage(workspace, texts);

    // A remembered configuration whose folder is gone, or whose name could lead outside PROJECTS, is
    // forgotten, so the window and the next Morvex.xml agree that none is open.
    const QString confDir = workspace.projectDirOf(workspace.Conf_Name);
    if (common::staysInsideFolder(workspace.Conf_Name) && QDir(confDir).exists()) {
        workspace.Conf_Dir = confDir;
    } else {
        workspace.Conf_Dir.clear();
        workspace.Conf_Name.clear();
    }
    workspace.Set_Files();
    workspace.Row_Clipboard.clear();
    return report;
}

} // namespace startup
