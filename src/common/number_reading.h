#pragma once

#include <QChar>
#include <QString>

// Decimal numbers typed with "." or "," alike, whatever the regional separator is.
namespace number_reading {

// The decimal separator of the user's regional settings, limited to "," or "."; "," when the
// setting holds anything else.
QChar Get_Decimal_Sep();

struct FloatResult
{
    bool ok = false;
    float value = 1.0f;
};

// Reads an optional sign, digits with at most one decimal separator ("." or ","), and an optional
// exponent, with blanks allowed around it. Any other text, the empty text included, gives false and
// 1.0. sep is the caller's regional separator, fetched once per table.
FloatResult Read_Float(const QString &text, QChar sep);

} // namespace number_reading
