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

// Length, Position and Start Bit as the compiler reads them: an integer text, else a decimal number
// with the user's separator rounded to the nearest whole number (a half to the even neighbour); any
// other text, and a number beyond 32 bits, give 0.
quint32 readWholeNumber(const QString &text, QChar decimalSep);

} // namespace number_reading
