/*
 * Escapes control characters so that text from files prints as visible characters. isControl
 * covers C0, DEL and C1. appendEscaped writes newline, carriage return and tab by name and any
 * other control as \x with two hex digits. quoted also escapes backslash and the double quote, so
 * its output reads back to the same text.
 */
#include "common/printable_text.h"

namespace common {

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void appendEscaped(QString &to, QChar c)
{
    switch (c.unicode()) {
    case u'\n':
        to += QStringLiteral("\\n");
        return;
    case u'\r':
        to += QStringLiteral("\\r");
        return;
    case u'\t':
        to += QStringLiteral("\\t");
        return;
    default:
        // Controls stop at 0x9F, so two hex digits always suffice. Example: escape, 0x1B, gives
        // "\x1b" in lower case.
        to += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
}

} // namespace

QString withControlsEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            appendEscaped(result, c);
        else
            result += c;
    }
    return result;
}

QString quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        // The backslash goes before the character itself: a"b becomes "a\"b".
        if (c == u'\\' || c == u'"')
            result += u'\\';
        if (isControl(c.unicode()))
            appendEscaped(result, c);
        else
            result += c;
    }
    return result + u'"';
}

} // namespace common
