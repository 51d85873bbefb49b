#pragma once

#include <QByteArray>
#include <QStringList>

// Writing CSV for spreadsheets (RFC 4180): UTF-8 after a byte-order mark, records ending in CR LF, a
// field in quotes only when it holds the separator, a quote or a line break.
namespace tables::csv {

inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The field as a spreadsheet writes it between separators: as it is, or in quotes with every quote
// doubled when it holds the separator, a quote or a line break.
QString quotedField(const QString &field, QChar separator);

// Appends one record of fields separated by separator, quoting (and doubling quotes) where needed.
void appendRecord(QByteArray &out, const QStringList &fields, char separator = ',');

} // namespace tables::csv
