#include "cli/command.h"
#include "cli/input_file.h"
#include "common/file_read.h"
#include "common/printable_text.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"
#include "lang/translation_form.h"

#include <QHash>

namespace cli {

namespace {

const QString kLangUsage =
    QStringLiteral("Usage: cx5183-cli lang template | lang apply FILE | lang check FILE\n");

QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        default:
            result += c;
        }
    }
    return result;
}

int printTemplate(Streams io)
{
    // Saved as it is and opened elsewhere, the file must still be read as UTF-8, like the shipped ones.
    io.out << QChar(0xFEFF);
    for (int index = 0; index < lang::TextTable::kSize; ++index) {
        const QString text = lang::defaultText(index);
        if (text != QLatin1String(" "))
            io.out
                << QStringLiteral("STR%1 = \u00B6%2\u00B6\n").arg(index, 4, 10, QLatin1Char('0')).arg(text);
    }
    return kExitOk;
}

int apply(const QString &path, Streams io)
{
    lang::TextTable table;
    table.Init_Default_Texts();
    if (const common::Expected<void> applied = lang::Load_Lang_File(table, path); !applied) {
        io.err << QStringLiteral("Cannot read %1: %2\n").arg(path, applied.error());
        return kExitUsage;
    }
    for (int index = 0; index < table.Text_Count(); ++index) {
        if (table.text(index) != lang::defaultText(index))
            io.out << index << '\t' << escaped(table.text(index)) << '\n';
    }
    return kExitOk;
}

int check(const QString &path, Streams io)
{
    const std::optional<QByteArray> content = readInputFile(path, common::kLanguageFileCap, io);
    if (!content)
        return kExitUsage;
    bool found = false;
    auto report = [&io, &found, file = common::withControlsEscaped(path)](int lineNumber,
                                                                          const QString &what) {
        io.out << QStringLiteral("%1: line %2: %3\n").arg(file, QString::number(lineNumber), what);
        found = true;
    };
    QHash<int, int> firstLineOfIndex;
    for (const lang::LangLine &line :
         lang::parseLangLines(lang::decodeLangFile(*content), lang::TextTable::kSize)) {
        using Outcome = lang::LangLine::Outcome;
        if (line.outcome == Outcome::Blank)
            continue;
        if (line.outcome != Outcome::Sets) {
            report(line.lineNumber, lang::describeOutcome(line.outcome));
            continue;
        }
        if (firstLineOfIndex.contains(line.index)) {
            report(line.lineNumber, QStringLiteral("index %1 set again (first set on line %2)")
                                        .arg(line.index)
                                        .arg(firstLineOfIndex.value(line.index)));
            continue;
        }
        firstLineOfIndex.insert(line.index, line.lineNumber);
        // An entry no window uses has no English form to keep.
        const QString english = lang::defaultText(line.index);
        if (english == QLatin1String(" "))
            continue;
        for (const QString &departure : lang::formDepartures(english, line.text))
            report(line.lineNumber,
                   QStringLiteral("text %1: %2: %3")
                       .arg(QString::number(line.index), departure, common::quoted(line.text)));
    }
    return found ? kExitFound : kExitOk;
}

} // namespace

int runLang(const QStringList &args, Streams io)
{
    const QString action = args.value(0);
    if (action == QLatin1String("template") && args.size() == 1)
        return printTemplate(io);
    if (action == QLatin1String("apply") && args.size() == 2 && !args.at(1).isEmpty())
        return apply(args.at(1), io);
    if (action == QLatin1String("check") && args.size() == 2 && !args.at(1).isEmpty())
        return check(args.at(1), io);
    io.err << kLangUsage;
    return kExitUsage;
}

} // namespace cli
