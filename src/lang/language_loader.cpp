#include "lang/language_loader.h"

#include "common/folder_names.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFileInfo>

namespace lang {

QString languageFilePath(const QString &languageDir, const QString &languageName)
{
    return languageDir + u'/' + languageName + QStringLiteral(".lng");
}

LanguageLoad Load_Language(const QString &languageDir, const QString &languageName, TextTable &table)
{
    table.Init_Default_Texts();
    LanguageLoad load{languageName, QString()};
    // The name comes from Morvex.xml: one that would lead outside the language folder counts as missing.
    QString path = languageFilePath(languageDir, languageName);
    if (!common::staysInsideFolder(languageName) || !QFileInfo::exists(path)) {
        load.languageName = kEnglish;
        path = languageFilePath(languageDir, kEnglish);
        if (!QFileInfo::exists(path))
            return load;
    }
    if (const common::Expected<void> applied = Load_Lang_File(table, path); !applied)
        load.unreadable = QDir::toNativeSeparators(path) + u'\n' + applied.error();
    else
        table.setLanguage(load.languageName);
    return load;
}

} // namespace lang
