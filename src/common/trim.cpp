#include "common/trim.h"

namespace common {

namespace {

template <typename IsTrimmed> QString trimmed(QStringView text, IsTrimmed isTrimmed)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace

QString trimControl(QStringView text)
{
    return trimmed(text, [](QChar c) { return c.unicode() <= 0x20; });
}

QString trimBlanks(QStringView text)
{
    return trimmed(text, [](QChar c) { return c == u' '; });
}

} // namespace common
