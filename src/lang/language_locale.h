#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace lang {

// The form of dates and numbers that goes with a language file: English is written as in Britain,
// Italiano as in Italy, Deutsch as in Germany; a language the program does not ship takes the system's.
QLocale localeOfLanguage(const QString &languageName);

// A date as the locale writes it in short, but with the whole year: a filed record outlives a century's
// two digits.
QString dateText(const QLocale &locale, QDate date);
// The date as dateText, then the time of day to the minute.
QString dateTimeText(const QLocale &locale, const QDateTime &moment);

} // namespace lang
