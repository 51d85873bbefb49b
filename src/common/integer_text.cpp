/*
 * Parses whole-number text into a 32-bit signed value by hand. It skips leading spaces, takes a
 * sign and a hexadecimal prefix, then reads the digits one by one. Each step is checked against a
 * limit, so the running magnitude never leaves the allowed range. digitValue maps one character to
 * its value in the base, or to -1.
 */
#include "common/integer_text.h"

namespace common {

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // A hex letter in a decimal number, such as "a" giving 10 when base is 10, is refused here.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint32> parseIntegerText(QStringView text)
{
    qsizetype i = 0;
    // Only spaces are skipped, not tabs; trailing blanks are refused by the digit loop.
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // The empty text, or a sign or prefix with no digits after it, gives nothing.
    if (i >= text.size())
        return std::nullopt;
    // The magnitude may reach 2^31 only for a negative number.
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    // For a magnitude of 2^31, negating in 64 bits gives exactly the lowest qint32, so the cast
    // keeps it.
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

} // namespace common
