#include "lang/translation_form.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace lang {

namespace {

// How often each placeholder occurs, by its number; "%10" is the tenth, not the first.
QMap<int, int> formPlaceholderCounts(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%([1-9][0-9]?)"));
    QMap<int, int> counts;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        ++counts[match.captured(1).toInt()];
    return counts;
}

QString formTimes(int count)
{
    return count == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(count);
}

// A blank English does not have may be the translation's own: German puts the verb of a question
// joined from parts into the last part (" umstellen?" for "?").
void formLostBlank(bool english, bool translated, const QString &where, QStringList &departures)
{
    if (english && !translated)
        departures << QStringLiteral("no blank at the %1, as English has").arg(where);
}

} // namespace

QStringList formDepartures(const QString &english, const QString &translated)
{
    QStringList departures;
    const QMap<int, int> wanted = formPlaceholderCounts(english);
    const QMap<int, int> found = formPlaceholderCounts(translated);
    QList<int> numbers = wanted.keys() + found.keys();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const int number : numbers) {
        if (wanted.value(number) != found.value(number))
            departures << QStringLiteral("placeholder %1 %2, in English %3")
                              .arg(u'%' + QString::number(number), formTimes(found.value(number)),
                                   formTimes(wanted.value(number)));
    }
    formLostBlank(english.startsWith(u' '), translated.startsWith(u' '), QStringLiteral("start"), departures);
    formLostBlank(english.endsWith(u' '), translated.endsWith(u' '), QStringLiteral("end"), departures);
    return departures;
}

} // namespace lang
