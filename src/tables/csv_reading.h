#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <optional>

// Reading a CSV file as spreadsheets write it (RFC 4180), through libcsv: the separator taken from the
// header line, each record with the line it starts on, so that a refusal can name the line.
namespace tables::csv {

struct Record
{
    int line = 0; // the file line the record starts on, counting from 1
    QStringList fields;
};

// Why the text is no CSV we can read, and where.
struct Fault
{
    enum class Kind {
        Malformed, // a quote inside an unquoted field, text after a closing quote, a quote never closed
        NotUtf8,   // a field that is no UTF-8 text
    };
    Kind kind = Kind::Malformed;
    int line = 0;
};

struct Table
{
    char separator = ',';
    QList<Record> records; // header included; blank lines are no records
    std::optional<Fault> fault;
};

// The separator of the header line: the first comma, semicolon or tab outside quotes; a comma when the
// line has none of them (a single column).
char separatorOf(QByteArrayView headerLine);

// Splits UTF-8 text (a byte-order mark is skipped) into records. Lines end at CR LF, LF or CR; inside
// quotes they are part of the field. Fields are kept exactly, blanks included. Reading stops at the
// first fault.
Table readCsv(QByteArrayView content);

} // namespace tables::csv
