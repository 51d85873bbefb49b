#include "common/number_reading.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace number_reading {

QChar Get_Decimal_Sep()
{
    const QString separator = QLocale::system().decimalPoint();
    if (separator == QLatin1String(".") || separator == QLatin1String(","))
        return separator.at(0);
    return u',';
}

FloatResult Read_Float(const QString &text, QChar sep)
{
    // Both separators become the caller's one; whichever it is, the number then has at most one.
    QString number = text;
    if (sep == u'.')
        number.replace(u',', u'.');
    else
        number.replace(u'.', u',');
    number.replace(sep, u'.');

    static const QRegularExpression form(QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
    if (!form.match(number).hasMatch())
        return {};
    bool ok = false;
    const double value = QLocale::c().toDouble(number.trimmed(), &ok);
    const auto single = static_cast<float>(value);
    if (!ok || !std::isfinite(single))
        return {};
    return {true, single};
}

} // namespace number_reading
