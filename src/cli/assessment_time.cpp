#include "cli/assessment_time.h"

namespace cli {

namespace {

const QLatin1String kAt("--at");

QDateTime parseMoment(const QString &text)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid() && text.size() == 10)
        return QDateTime(day, QTime(0, 0), Qt::UTC);
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (moment.isValid() && moment.timeSpec() == Qt::LocalTime)
        moment.setTimeSpec(Qt::UTC);
    return moment.toUTC();
}

} // namespace

AssessmentTime takeAssessmentTime(QStringList &args)
{
    const qsizetype at = args.indexOf(kAt);
    if (at < 0)
        return {QDateTime::currentDateTimeUtc(), QString()};
    if (at + 1 >= args.size())
        return {QDateTime(), QStringLiteral("--at needs a date (YYYY-MM-DD).\n")};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    const QDateTime moment = parseMoment(value);
    if (!moment.isValid())
        return {QDateTime(), QStringLiteral("Not a date: %1 (YYYY-MM-DD expected).\n").arg(value)};
    return {moment, QString()};
}

} // namespace cli
