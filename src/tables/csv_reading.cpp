#include "tables/csv_reading.h"

#include <QStringDecoder>
#include <csv.h>
#include <memory>

namespace tables::csv {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
constexpr size_t kFieldBlock = 1 << 20;

// What the parser's callbacks collect while the text is fed to it line by line.
struct Collector
{
    Table table;
    QStringList fields;
    int recordLine = 0;
    bool recordEnded = false; // set by the end of a record during the line just fed
};

void addField(void *bytes, size_t length, void *data)
{
    auto *collector = static_cast<Collector *>(data);
    if (collector->table.fault)
        return;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString field = utf8(QByteArrayView(static_cast<const char *>(bytes), qsizetype(length)));
    if (utf8.hasError()) {
        collector->table.fault = Fault{Fault::Kind::NotUtf8, collector->recordLine};
        return;
    }
    collector->fields.append(field);
}

void endRecord(int, void *data)
{
    auto *collector = static_cast<Collector *>(data);
    collector->recordEnded = true;
    if (!collector->table.fault)
        collector->table.records.append(Record{collector->recordLine, collector->fields});
    collector->fields.clear();
}

// Unquoted fields keep their blanks: a name typed with a blank at its end must come back with it.
int noBlanksAreSpace(unsigned char)
{
    return 0;
}

// The end of the line that begins at from: after its LF, or after a CR not followed by LF.
qsizetype lineEnd(QByteArrayView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == '\n')
            return i + 1;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return i + 1;
    }
    return text.size();
}

bool hasContent(QByteArrayView line)
{
    for (const char c : line) {
        if (c != '\r' && c != '\n')
            return true;
    }
    return false;
}

struct ParserDeleter
{
    void operator()(csv_parser *parser) const
    {
        csv_free(parser);
        delete parser;
    }
};

} // namespace

char separatorOf(QByteArrayView headerLine)
{
    bool quoted = false;
    for (const char c : headerLine) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
        else if (!quoted && (c == ',' || c == ';' || c == '\t'))
            return c;
    }
    return ',';
}

Table readCsv(QByteArrayView content)
{
    if (content.startsWith(kByteOrderMark))
        content = content.sliced(kByteOrderMark.size());
    Collector collector;
    collector.table.separator = separatorOf(content);

    std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0)
        return Table{collector.table.separator, {}, Fault{Fault::Kind::Malformed, 1}};
    csv_set_delim(parser.get(), static_cast<unsigned char>(collector.table.separator));
    csv_set_space_func(parser.get(), noBlanksAreSpace);
    // The parser grows a field's buffer by one block at a time; with its small default block a field of
    // megabytes is copied over and over, where realloc cannot grow in place.
    csv_set_blk_size(parser.get(), kFieldBlock);

    bool recordOpen = false;
    int line = 0;
    for (qsizetype from = 0; from < content.size() && !collector.table.fault;) {
        const qsizetype to = lineEnd(content, from);
        const QByteArrayView text = content.sliced(from, to - from);
        ++line;
        if (!recordOpen)
            collector.recordLine = line;
        collector.recordEnded = false;
        if (csv_parse(parser.get(), text.data(), size_t(text.size()), addField, endRecord, &collector) !=
            size_t(text.size()))
            collector.table.fault = Fault{Fault::Kind::Malformed, line};
        // A line of nothing but its break opens no record; a line that did not end its record leaves it
        // open on the next line (a line break inside quotes).
        recordOpen = !collector.recordEnded && hasContent(text);
        from = to;
    }
    if (!collector.table.fault && csv_fini(parser.get(), addField, endRecord, &collector) != 0)
        collector.table.fault = Fault{Fault::Kind::Malformed, collector.recordLine};
    return collector.table;
}

} // namespace tables::csv
