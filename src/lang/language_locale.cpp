#include "lang/language_locale.h"

#include "lang/language_loader.h"

namespace lang {

QLocale localeOfLanguage(const QString &languageName)
{
    if (languageName == kEnglish)
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (languageName == u"Italiano")
        return QLocale(QLocale::Italian, QLocale::Italy);
    if (languageName == u"Deutsch")
        return QLocale(QLocale::German, QLocale::Germany);
    return QLocale::system();
}

QString dateText(const QLocale &locale, QDate date)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

QString dateTimeText(const QLocale &locale, const QDateTime &moment)
{
    return dateText(locale, moment.date()) + u' ' + locale.toString(moment.time(), QLocale::ShortFormat);
}

} // namespace lang
