/*
 * Reads numbers typed with either "." or "," as the decimal mark. Get_Decimal_Sep picks the
 * separator from the system locale. Read_Float turns decimal text into a float. readWholeNumber
 * tries integer text first and falls back to a rounded decimal. Texts are rewritten with "."
 * before QLocale::c() converts them, so the conversion does not depend on the system locale.
 */
#include "common/number_reading.h"

#include "common/integer_text.h"
#include "common/trim.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace number_reading {

namespace {

// A decimal number in the user's format: blanks around it, an optional sign, digits with at most one
// decimal separator, an optional exponent.
std::optional<double> decimalValue(const QString &text, QChar decimalSep)
{
    // Builds plain as a copy in C form: the caller's separator becomes "." and everything else is
    // copied as it is.
    const QString number = common::trimBlanks(text);
    QString plain;
    plain.reserve(number.size());
    qsizetype i = 0;
    auto takeDigits = [&] {
        const qsizetype start = i;
        while (i < number.size() && number[i] >= u'0' && number[i] <= u'9')
            plain += number[i++];
        return i - start;
    };
    if (i < number.size() && (number[i] == u'+' || number[i] == u'-'))
        plain += number[i++];
    qsizetype digits = takeDigits();
    if (i < number.size() && number[i] == decimalSep) {
        plain += u'.';
        ++i;
        digits += takeDigits();
    }
    // digits counts both sides of the separator, so "5." and ".5" pass while "." and "-" alone are
    // refused.
    if (digits == 0)
        return std::nullopt;
    if (i < number.size() && (number[i] == u'e' || number[i] == u'E')) {
        plain += number[i++];
        if (i < number.size() && (number[i] == u'+' || number[i] == u'-'))
            plain += number[i++];
        // An exponent mark needs at least one digit after it: "1e" is refused.
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != number.size())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // isfinite refuses a result that came out infinite.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QChar Get_Decimal_Sep()
{
    const QString separator = QLocale::system().decimalPoint();
    // Any other regional setting falls back to ",".
    if (separator == QLatin1String(".") || separator == QLatin1String(","))
        return separator.at(0);
    return u',';
}

FloatResult Read_Float(const QString &text, QChar sep)
{
    // Both separators become the caller's one; whichever it is, the number then has at most one.
    QString number = text;
    // Example with sep ",": "1.5" becomes "1,5", then "1.5". "1.000,5" becomes "1,000,5", then
    // "1.000.5", which the form below refuses.
    if (sep == u'.')
        number.replace(u',', u'.');
    else
        number.replace(u'.', u',');
    number.replace(sep, u'.');

    // Only spaces may surround the number here, not tabs.
    static const QRegularExpression form(QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
    if (!form.match(number).hasMatch())
        return {};
    bool ok = false;
    const double value = QLocale::c().toDouble(number.trimmed(), &ok);
    // A value that fits a double but not a float, such as "1e39", becomes infinite and is refused.
    const auto single = static_cast<float>(value);
    if (!ok || !std::isfinite(single))
        return {};
    return {true, single};
}

quint32 readWholeNumber(const QString &text, QChar decimalSep)
{
    // Example: "$10" gives 16 through the integer path. "2.5" with separator "." is no integer, so
    // it is rounded to 2.
    if (const std::optional<qint32> integer = common::parseIntegerText(text))
        return quint32(*integer);
    const std::optional<double> decimal = decimalValue(text, decimalSep);
    if (!decimal)
        return 0;
    // The default rounding mode takes a half to the even neighbour.
    const double value = std::nearbyint(*decimal);
    // A rounded value outside 32 signed bits gives 0, as unreadable text does.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return 0;
    // A negative value is returned in two's complement: "-1" gives 0xFFFFFFFF.
    return quint32(qint32(value));
}

} // namespace number_reading
