/*
 * Checks the rows of the variables grid and turns the first broken rule into a message.
 * Controllo_dati walks the rows and hands each enabled one to checkRow, which tries its rules in a
 * fixed order and returns at the first that fails. The single-cell rules isLength, isPosition and
 * isMultiplicationFactor are the ones a paste uses too, and ValidationFailure::message builds the
 * user text from the text table.
 */
#include "tables/variables_validation.h"

#include "common/integer_text.h"
#include "common/number_reading.h"
#include "common/one_byte_text.h"
#include "common/trim.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/variables_table.h"

namespace tables::variables {

namespace {

using lang::TextId;
constexpr int kHighestStartBit = 7;

bool isWholeNumberIn(const QString &text, qint32 lowest, qint32 highest)
{
    // -1 lies below each lowest bound used here (0 for Position and start bit, 1 for Length), so a
    // value of -1 never passes.
    const qint32 value = common::readIntegerText(text, -1);
    return value >= lowest && value <= highest;
}

std::optional<ValidationFailure> checkRow(const GridModel &grid, int r, QChar decimalSep)
{
    if (!isLength(grid.text(r, kLength)))
        return ValidationFailure{r, TextId::VariableLengthRule, {}};
    // Only this rule carries a limit: a Position of 1438 fails, and its message ends with 1437,
    // the highest valid one.
    if (!isPosition(grid.text(r, kPosition)))
        return ValidationFailure{r, TextId::VariablePositionRule, kNByteIn - 1};
    const QString startBit = common::trimControl(grid.text(r, kStartBit));
    // A Digital (Bit) row must name its bit; other types may leave it blank, but any bit given
    // must still lie in 0 ... 7, so 8 fails.
    if (grid.text(r, kType) == kDigitalBit && startBit.isEmpty())
        return ValidationFailure{r, TextId::VariableStartBitRule, {}};
    if (const qint32 bit = common::readIntegerText(startBit, -1);
        !startBit.isEmpty() && (bit < 0 || bit > kHighestStartBit))
        return ValidationFailure{r, TextId::VariableStartBitRange, {}};
    if (common::trimControl(grid.text(r, kConversion)).isEmpty())
        return ValidationFailure{r, TextId::VariableConversionRule, {}};
    if (!isMultiplicationFactor(grid.text(r, kMultiplicationFactor), decimalSep))
        return ValidationFailure{r, TextId::VariableFactorRule, {}};
    if (const auto problem = common::oneByteTextProblem(grid.text(r, kName), 0)) {
        const QString character =
            QStringLiteral("\"%1\" (%2)").arg(problem->character, common::characterCode(problem->character));
        return ValidationFailure{r, TextId::VariableNameNotOneByte, {}, character};
    }
    return std::nullopt;
}

} // namespace

bool isLength(const QString &text)
{
    return isWholeNumberIn(text, kShortestLength, kLongestLength);
}

bool isPosition(const QString &text)
{
    return isWholeNumberIn(text, 0, kNByteIn - 1);
}

bool isMultiplicationFactor(const QString &text, QChar decimalSep)
{
    if (common::trimControl(text).toUpper() == QLatin1String("NONE"))
        return true;
    return number_reading::Read_Float(text, decimalSep).ok;
}

QString ValidationFailure::message(const lang::TextTable &texts) const
{
    QString rule = texts[ruleText];
    if (!detail.isEmpty())
        rule = rule.arg(detail);
    QString text = texts[lang::TextId::VariableErrorRow] + QString::number(row) + rule;
    if (limit)
        text += QString::number(*limit);
    return text;
}

std::optional<ValidationFailure> Controllo_dati(const GridModel &grid, QChar decimalSep)
{
    // Starts at row 1, so row 0 is never checked.
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (common::trimControl(grid.text(r, kName)).isEmpty())
            break;
        // Enable must be exactly Y after trimming; a lower-case y disables the row.
        if (common::trimControl(grid.text(r, kEnable)) != QLatin1String("Y"))
            continue;
        if (auto failure = checkRow(grid, r, decimalSep))
            return failure;
    }
    return std::nullopt;
}

} // namespace tables::variables
