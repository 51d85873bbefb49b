/*
 * Tells whether text fits a one-byte field. Every character is checked against U+00FF before the
 * length is compared, so a character the field cannot hold is reported even when the text is also
 * too long.
 */
#include "common/one_byte_text.h"

namespace common {

std::optional<OneByteTextProblem> oneByteTextProblem(const QString &text, int limit)
{
    for (const QChar c : text) {
        if (c.unicode() > kHighestOneByteCharacter)
            return OneByteTextProblem{OneByteTextProblem::Kind::NotOneByte, text.size(), limit, c};
    }
    if (limit > 0 && text.size() > limit)
        return OneByteTextProblem{OneByteTextProblem::Kind::TooLong, text.size(), limit, QChar()};
    return std::nullopt;
}

QString characterCode(QChar character)
{
    // Example: the euro sign gives "U+20AC"; toUpper makes the hexadecimal letters upper case.
    return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace common
