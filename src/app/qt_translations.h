#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

// Qt's own texts (the buttons of file dialogs and standard button boxes, the context menus of edit
// fields) in the language of the user interface, swapped whenever that language changes. While one is
// in place the application holds it; it leaves with this object.
class QtTranslations
{
public:
    // The folders are searched in order for Qt's translation of a language.
    explicit QtTranslations(QStringList folders);
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // Puts Qt's translation for the locale in place of the one before; where no folder holds one
    // (English, or the files are not installed) Qt speaks its own English. The locale in place
    // already changes nothing.
    void follow(const QLocale &locale);

private:
    QStringList m_folders;
    std::optional<QLocale> m_locale;
    std::unique_ptr<QTranslator> m_translator;
};

// Where Qt's translations lie: "translations" beside the program, where windeployqt puts them for a
// Windows package (qt_<language>.qm; older versions put them beside the program itself), then the
// folder of the Qt the program runs on (qtbase_<language>.qm).
QStringList qtTranslationFolders(const QString &programDir);
