#pragma once

#include <QStringView>
#include <optional>

namespace common {

// Reads a whole number the way every number field of the program is read: blanks at the start are
// skipped, one "+" or "-" may follow, then decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X". Nothing may follow the digits and the value must fit 32 signed bits.
std::optional<qint32> parseIntegerText(QStringView text);

// The same, with the caller's fallback for any text that is no such number.
inline qint32 readIntegerText(QStringView text, qint32 fallback)
{
    return parseIntegerText(text).value_or(fallback);
}

} // namespace common
