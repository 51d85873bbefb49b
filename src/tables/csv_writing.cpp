/*
 * Turns fields into CSV text: appendRecord joins a record's fields with the separator, passing
 * each through quotedField, which adds quotes only where the field needs them.
 */
#include "tables/csv_writing.h"

namespace tables::csv {

namespace {

bool needsQuotes(const QString &field, QChar separator)
{
    for (const QChar c : field) {
        if (c == separator || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

} // namespace

QString quotedField(const QString &field, QChar separator)
{
    if (!needsQuotes(field, separator))
        return field;
    QString quoted = field;
    // Quotes are doubled before the outer pair is added, so a"b comes out as "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void appendRecord(QByteArray &out, const QStringList &fields, char separator)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += quotedField(fields.at(i), QLatin1Char(separator)).toUtf8();
    }
    out += "\r\n";
}

} // namespace tables::csv
