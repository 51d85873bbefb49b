#include "tables/csv_writing.h"

namespace tables::csv {

namespace {

bool needsQuotes(const QByteArray &field, char separator)
{
    for (const char c : field) {
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

void appendRecord(QByteArray &out, const QStringList &fields, char separator)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        const QByteArray field = fields.at(i).toUtf8();
        if (!needsQuotes(field, separator)) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

} // namespace tables::csv
