#include "lang/language_loader.h"

#include "app/configurations.h"
#include "app/workspace.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFileInfo>

namespace lang {

QString languageFilePath(const Workspace &workspace, const QString &languageName)
{
    return workspace.Language_Dir + u'/' + languageName + QStringLiteral(".lng");
}

QString Load_Language(Workspace &workspace, TextTable &table)
{
    table.Init_Default_Texts();
    // The name comes from Morvex.xml: one that would lead outside the language folder counts as missing.
    QString path = languageFilePath(workspace, workspace.Language_Name);
    if (!configurations::staysInsideFolder(workspace.Language_Name) || !QFileInfo::exists(path)) {
        workspace.Language_Name = program::kDefaultLanguage;
        path = languageFilePath(workspace, workspace.Language_Name);
        if (!QFileInfo::exists(path))
            return QString();
    }
    QString reason;
    if (!Load_Lang_File(table, path, &reason))
        return QDir::toNativeSeparators(path) + u'\n' + reason;
    return QString();
}

} // namespace lang
