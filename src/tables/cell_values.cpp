/*
 * Judges one text against one column, the same way for paste and CSV import, and turns a refusal
 * into words. cellRefusal decides in a fixed order: an empty text passes, fixed values must match
 * exactly, then textRefusal checks line breaks, control characters, length and one-byte storage,
 * and only then the column's value rule parses the text. CellRefusal::message turns the reason
 * into the localized sentence, quoting the value through shownValue and what the column takes
 * through valuesInWords.
 */
#include "tables/cell_values.h"

#include "common/one_byte_text.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <algorithm>

namespace tables {

namespace {

// A quoted value longer than this is cut to this many characters plus an ellipsis.
constexpr int kShownValueLength = 60;

bool isLineBreakOrTab(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

std::optional<CellRefusal> textRefusal(const ColumnDef &column, const QString &text)
{
    using Reason = CellRefusal::Reason;
    // A multi-line cell has no length limit here; only one-line cells are capped at
    // kLongestOneLineText.
    if (column.multiLine) {
        if (holdsControlCharacter(text, true))
            return CellRefusal{Reason::ControlCharacter, {}};
    } else {
        // Line breaks are tested before other control characters, so a one-line cell holding a
        // newline gets the narrower LineBreak reason rather than ControlCharacter.
        if (text.contains(u'\n') || text.contains(u'\r'))
            return CellRefusal{Reason::LineBreak, {}};
        if (holdsControlCharacter(text))
            return CellRefusal{Reason::ControlCharacter, {}};
        if (text.size() > kLongestOneLineText)
            return CellRefusal{Reason::TooLong, {}};
    }
    if (column.oneByteText) {
        // The first character the device cannot store is kept in the refusal for the message to
        // show with its code.
        if (const auto problem = common::oneByteTextProblem(text, 0))
            return CellRefusal{Reason::NotOneByte, problem->character};
    }
    return std::nullopt;
}

} // namespace

QStringList fixedValues(const ColumnDef &column)
{
    switch (column.kind) {
    case ColumnKind::TextCheckBox:
    case ColumnKind::StateCheckBox:
        return {QStringLiteral("Y"), QStringLiteral("N")};
    case ColumnKind::DropDownList:
        return column.items;
    case ColumnKind::Number:
    case ColumnKind::Text:
    case ColumnKind::EditableDropDown:
        break;
    }
    return {};
}

bool holdsControlCharacter(QStringView text, bool lineBreaksAllowed)
{
    return std::any_of(text.cbegin(), text.cend(), [lineBreaksAllowed](QChar c) {
        // DEL (0x7F) counts as a control character too; tab, CR and LF pass only when line breaks
        // are allowed.
        return (c.unicode() < 0x20 || c.unicode() == 0x7F) && !(lineBreaksAllowed && isLineBreakOrTab(c));
    });
}

QString shownValue(const QString &value)
{
    // A 100-character value shows as its first 60 characters followed by U+2026.
    return value.size() > kShownValueLength ? value.left(kShownValueLength) + QChar(0x2026) : value;
}

QString valuesInWords(const ColumnDef &column, const lang::TextTable &texts)
{
    if (const QStringList values = fixedValues(column); !values.isEmpty()) {
        QStringList quoted;
        for (const QString &value : values)
            quoted.append(u'"' + value + u'"');
        return quoted.join(QStringLiteral(", "));
    }
    if (!column.valueRule)
        return QString();
    QString takes = texts[column.valueRule->takes];
    // A ranged rule fills its text's two placeholders with the bounds, the lower first.
    if (const auto &range = column.valueRule->range)
        return takes.arg(QString::number(range->first), QString::number(range->second));
    return takes;
}

QString CellRefusal::message(const lang::TextTable &texts, const ColumnDef &column,
                             const QString &value) const
{
    using lang::TextId;
    switch (reason) {
    case Reason::NotAValue:
        return texts[TextId::PasteNotAValue].arg(shownValue(value), valuesInWords(column, texts));
    case Reason::LineBreak:
        return texts[TextId::PasteLineBreak];
    case Reason::ControlCharacter:
        return texts[TextId::PasteControlCharacter];
    case Reason::TooLong:
        return texts[TextId::PasteTooLong].arg(QString::number(value.size()),
                                               QString::number(kLongestOneLineText));
    case Reason::NotOneByte:
        return texts[TextId::PasteNotOneByte].arg(
            QStringLiteral("\"%1\" (%2)").arg(character, common::characterCode(character)));
    }
    return QString();
}

std::optional<CellRefusal> cellRefusal(const ColumnDef &column, const QString &text, QChar decimalSep)
{
    if (text.isEmpty())
        return std::nullopt;
    // Check boxes and drop-down lists stop here with either verdict: their text never reaches the
    // character checks or a value rule.
    if (const QStringList values = fixedValues(column); !values.isEmpty()) {
        if (values.contains(text))
            return std::nullopt;
        return CellRefusal{CellRefusal::Reason::NotAValue, {}};
    }
    if (auto refusal = textRefusal(column, text))
        return refusal;
    // The value rule sees only text that has already passed the character and length checks.
    if (column.valueRule && !column.valueRule->accepts(text, decimalSep))
        return CellRefusal{CellRefusal::Reason::NotAValue, {}};
    return std::nullopt;
}

} // namespace tables
