#include "tables/tab_separated.h"

#include "tables/csv_writing.h"

namespace tables {

namespace {

bool startsLineBreak(QStringView text, qsizetype at)
{
    return at < text.size() && (text[at] == u'\n' || text[at] == u'\r');
}

// The position after the line break at at: CR LF is one break.
qsizetype afterLineBreak(QStringView text, qsizetype at)
{
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        return at + 2;
    return at + 1;
}

bool endsCell(QStringView text, qsizetype at)
{
    return at >= text.size() || text[at] == u'\t' || startsLineBreak(text, at);
}

// The closing quote of the quoted cell that opens at at, or -1 when the text never closes it.
qsizetype closingQuote(QStringView text, qsizetype at)
{
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != u'"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'"')
            ++i;
        else
            return i;
    }
    return -1;
}

// Reads the cell that starts at at into cell and returns where it ends (at a tab, a break or the end).
qsizetype readCell(QStringView text, qsizetype at, QString &cell)
{
    if (at < text.size() && text[at] == u'"') {
        if (const qsizetype close = closingQuote(text, at); close >= 0) {
            cell = text.sliced(at + 1, close - at - 1).toString();
            cell.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            at = close + 1;
        }
    }
    // What follows a closing quote, or the whole cell when it was not quoted, is taken as it stands.
    const qsizetype from = at;
    while (!endsCell(text, at))
        ++at;
    cell += text.sliced(from, at - from);
    return at;
}

} // namespace

TextBlock parseTabSeparated(QStringView text)
{
    TextBlock block;
    QStringList row;
    qsizetype at = 0;
    while (true) {
        QString cell;
        at = readCell(text, at, cell);
        row.append(cell);
        if (at < text.size() && text[at] == u'\t') {
            ++at;
            continue;
        }
        block.append(row);
        row.clear();
        if (at >= text.size())
            break;
        at = afterLineBreak(text, at);
        if (at >= text.size())
            break; // the break after the last row
    }
    return block;
}

bool isCellBlock(QStringView text)
{
    return text.contains(u'\t') || text.startsWith(u'"');
}

QString writeTabSeparated(const TextBlock &block)
{
    QString text;
    for (const QStringList &row : block) {
        QStringList cells;
        for (const QString &cell : row)
            cells.append(csv::quotedField(cell, u'\t'));
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

} // namespace tables
