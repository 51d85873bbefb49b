#include "lang/lang_file.h"

#include "common/trim.h"
#include "lang/text_table.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace lang {

namespace {

constexpr char16_t kPilcrow = u'\u00B6';

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text.append(QChar(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : char16_t(b)));
    }
    return text;
}

QString decodeWithoutBom(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringDecoder::System)(bytes);
#else
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
#endif
}

QString decodeText(const QByteArray &content)
{
    if (content.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8)(QByteArrayView(content).sliced(3));
    if (content.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(QByteArrayView(content).sliced(2));
    if (content.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(QByteArrayView(content).sliced(2));
    return decodeWithoutBom(content);
}

std::optional<int> parseDecimalIndex(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i >= text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k) {
        if (text[k] < u'0' || text[k] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

LangLine parseLine(const QString &line, int lineNumber, int textCount)
{
    LangLine result;
    result.lineNumber = lineNumber;
    const QString s = common::trimControl(line);
    if (s.isEmpty())
        return result;
    result.outcome = LangLine::Outcome::NotStrLine;
    if (!s.startsWith(QStringLiteral("STR")))
        return result;

    const qsizetype equals = s.indexOf(u'='); // 0-based; the 1-based position is equals + 1
    if (equals < 0) {
        result.outcome = LangLine::Outcome::NoEquals;
        return result;
    }
    // The index text starts right after "STR" and ends two characters before "=": the character
    // immediately before "=" is never part of it.
    const qsizetype indexLength = equals + 1 - 5;
    const QString indexText =
        indexLength > 0 ? common::trimControl(QStringView(s).mid(3, indexLength)) : QString();
    const std::optional<int> index = parseDecimalIndex(indexText);
    if (!index) {
        result.outcome = LangLine::Outcome::BadIndex;
        return result;
    }
    result.index = *index;
    if (*index < 0 || *index >= textCount) {
        result.outcome = LangLine::Outcome::OutOfRange;
        return result;
    }

    QString v = common::trimControl(QStringView(s).mid(equals + 1));
    if (v.isEmpty()) {
        result.outcome = LangLine::Outcome::EmptyText;
        return result;
    }
    const qsizetype comment = v.indexOf(QStringLiteral("/#/"));
    if (comment >= 0) {
        v = common::trimControl(QStringView(v).left(comment));
        if (v.isEmpty()) {
            result.outcome = LangLine::Outcome::OnlyComment;
            return result;
        }
    }
    if (v.startsWith(QChar(kPilcrow)))
        v.remove(0, 1);
    const qsizetype pilcrow = v.indexOf(QChar(kPilcrow));
    if (pilcrow >= 0)
        v.truncate(pilcrow);
    result.outcome = LangLine::Outcome::Sets;
    result.text = v;
    return result;
}

} // namespace

QStringList decodeLangFile(const QByteArray &content)
{
    QString text = decodeText(content);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<LangLine> parseLangLines(const QStringList &lines, int textCount)
{
    QList<LangLine> parsed;
    parsed.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        parsed.append(parseLine(lines.at(i), int(i + 1), textCount));
    return parsed;
}

common::Expected<void> Load_Lang_File(TextTable &table, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return common::fail(file.errorString());
    const QList<LangLine> lines = parseLangLines(decodeLangFile(file.readAll()), table.Text_Count());
    for (const LangLine &line : lines) {
        if (line.outcome == LangLine::Outcome::Sets)
            table.replace(line.index, line.text);
    }
    return {};
}

QString describeOutcome(LangLine::Outcome outcome)
{
    switch (outcome) {
    case LangLine::Outcome::Sets:
        return QStringLiteral("sets an entry");
    case LangLine::Outcome::Blank:
        return QStringLiteral("blank line");
    case LangLine::Outcome::NotStrLine:
        return QStringLiteral("not a STR line");
    case LangLine::Outcome::NoEquals:
        return QStringLiteral("no \"=\"");
    case LangLine::Outcome::BadIndex:
        return QStringLiteral("the index is no decimal number");
    case LangLine::Outcome::OutOfRange:
        return QStringLiteral("index out of range");
    case LangLine::Outcome::EmptyText:
        return QStringLiteral("empty text");
    case LangLine::Outcome::OnlyComment:
        return QStringLiteral("the text is only a comment");
    }
    return QString();
}

} // namespace lang
