#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>

// The moment at which the TLS material is judged: now, or the day given with "--at DATE" (for
// example the day of commissioning). DATE is YYYY-MM-DD (midnight UTC) or an ISO date and time.
namespace cli {

struct AssessmentTime
{
    QDateTime now;
    QString error; // set when "--at" has no value or one that is no date
};

// Takes "--at DATE" out of args wherever it stands.
AssessmentTime takeAssessmentTime(QStringList &args);

} // namespace cli
