/*
 * Finds the warnings of a list of placements and words each one through the text table.
 * findWarnings checks each placement once against the array end, then against every placement
 * after it in the list. A pair of rows can therefore give at most one overlap warning and one name
 * warning, and in both the earlier entry is row and the later one is otherRow.
 */
#include "tables/variable_warnings.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/variables_validation.h"

namespace tables::variables {

namespace {

// Only ASCII letters are folded, so "Temp" and "TEMP" match, while other letters must be
// identical; names of different length never match.
bool sameNameIgnoringCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

std::optional<Warning> pastTheEnd(const Placement &p)
{
    // Rows with a negative position or a length below 1 give no warning here. Any other row warns
    // when its end passes kNByteIn: position 10 with length 4 covers bytes 10 to 13 and warns only
    // if 14 exceeds kNByteIn.
    if (p.position < 0 || p.length < 1 || p.position + p.length <= kNByteIn)
        return std::nullopt;
    return Warning{Warning::Kind::PastTheEnd, p.row, 0, p.position, p.lastByte(), 0, p.name};
}

std::optional<Warning> sharedPlace(const Placement &a, const Placement &b)
{
    // A bit row is compared only with other bit rows, and a row shorter than one byte never
    // overlaps anything.
    if (a.bit.has_value() != b.bit.has_value() || a.length < 1 || b.length < 1)
        return std::nullopt;
    if (a.bit) {
        // Two bit rows clash only on the same byte and the same bit; bit 3 and bit 4 of byte 5
        // pass.
        if (a.position != b.position || *a.bit != *b.bit)
            return std::nullopt;
        return Warning{Warning::Kind::SharedBit, a.row, b.row, a.position, a.position, *a.bit, a.name};
    }
    // Byte ranges overlap when the later start is not past the earlier end: bytes 10 to 13 and 12
    // to 15 give first 12 and last 13.
    const qint64 first = qMax(a.position, b.position);
    const qint64 last = qMin(a.lastByte(), b.lastByte());
    if (first > last)
        return std::nullopt;
    return Warning{Warning::Kind::SharedBytes, a.row, b.row, first, last, 0, a.name};
}

} // namespace

QString Warning::message(const lang::TextTable &texts) const
{
    using lang::TextId;
    const QString r = QString::number(row);
    const QString other = QString::number(otherRow);
    switch (kind) {
    case Kind::SharedBytes:
        // One shared byte uses the singular text with three arguments; a range uses the plural
        // text with four.
        if (first == last)
            return texts[TextId::SharedByte].arg(r, other, QString::number(first));
        return texts[TextId::SharedBytes].arg(r, other, QString::number(first), QString::number(last));
    case Kind::SharedBit:
        return texts[TextId::SharedBit].arg(r, other, QString::number(bit), QString::number(first));
    case Kind::PastTheEnd:
        return texts[TextId::PastTheEnd].arg(r, QString::number(first), QString::number(last),
                                             QString::number(kNByteIn - 1));
    case Kind::SameName:
        return texts[TextId::SameName].arg(r, other, name);
    }
    return QString();
}

QList<Warning> findWarnings(const QList<Placement> &placements)
{
    QList<Warning> warnings;
    for (qsizetype i = 0; i < placements.size(); ++i) {
        const Placement &a = placements.at(i);
        if (std::optional<Warning> warning = pastTheEnd(a))
            warnings.append(*warning);
        for (qsizetype j = i + 1; j < placements.size(); ++j) {
            const Placement &b = placements.at(j);
            if (std::optional<Warning> warning = sharedPlace(a, b))
                warnings.append(*warning);
            if (sameNameIgnoringCase(a.name, b.name))
                warnings.append(Warning{Warning::Kind::SameName, a.row, b.row, 0, 0, 0, a.name});
        }
    }
    return warnings;
}

} // namespace tables::variables
