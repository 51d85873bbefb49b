#pragma once

#include "common/expected.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lang {

class TextTable;

// What one line of a language file does to the table.
struct LangLine
{
    enum class Outcome {
        Sets,        // sets entry index to text
        Blank,       // nothing on the line
        NotStrLine,  // does not begin with "STR"
        NoEquals,    // no "=" after "STR"
        BadIndex,    // the index text is no decimal integer
        OutOfRange,  // the index lies outside the table
        EmptyText,   // nothing after "="
        OnlyComment, // the text is nothing but a "/#/" comment
    };
    int lineNumber = 0; // counting from 1
    Outcome outcome = Outcome::Blank;
    int index = -1;
    QString text;
};

// Decodes a language file: a byte-order mark selects UTF-8 or UTF-16 of either byte order; without
// one the text is taken as the system's ANSI code page (on Windows), else as UTF-8 when it is valid
// UTF-8, else as Windows-1252. Lines end at CR LF, CR or LF.
QStringList decodeLangFile(const QByteArray &content);

// Reads the lines of a language file, in file order, for a table of textCount entries.
QList<LangLine> parseLangLines(const QStringList &lines, int textCount);

// Applies the language file to the table. Entries the file does not set keep their text. A file that
// cannot be read leaves the table unchanged.
common::Expected<void> Load_Lang_File(TextTable &table, const QString &path);

// The reason of an outcome that sets nothing, in words.
QString describeOutcome(LangLine::Outcome outcome);

} // namespace lang
