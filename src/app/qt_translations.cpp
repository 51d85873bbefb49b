#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

QtTranslations::QtTranslations(QStringList folders) : m_folders(std::move(folders)) {}

// The translator's own destructor takes it out of the application.
QtTranslations::~QtTranslations() = default;

namespace {

// qtbase holds the texts of Core, GUI and Widgets; qt_<language> is the catalogue a deployment merges
// them into.
bool loadQtTranslation(QTranslator &translator, const QLocale &locale, const QStringList &folders)
{
    for (const QString &folder : folders) {
        for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
            if (translator.load(locale, catalogue, QStringLiteral("_"), folder))
                return true;
        }
    }
    return false;
}

} // namespace

void QtTranslations::follow(const QLocale &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    auto translator = std::make_unique<QTranslator>();
    if (!loadQtTranslation(*translator, locale, m_folders))
        translator.reset();
    else
        QCoreApplication::installTranslator(translator.get());
    // The one before leaves the application as it is destroyed.
    m_translator = std::move(translator);
}

QStringList qtTranslationFolders(const QString &programDir)
{
    return {programDir + QStringLiteral("/translations"), programDir,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}
