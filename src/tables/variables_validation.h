#pragma once

#include "lang/text_id_fwd.h"
#include "tables/grid_model.h"

#include <QChar>
#include <optional>

namespace lang {
class TextTable;
}

// The rules a variables list must pass before it is saved (and before it is compiled).
namespace tables::variables {

// Size of the converter's internal data array: a Position lies in 0 ... kNByteIn - 1.
constexpr int kNByteIn = 1438;
// A Length lies in kShortestLength ... kLongestLength bytes.
constexpr int kShortestLength = 1;
constexpr int kLongestLength = 4;

// The rules of single cells, which the validation of a row and a paste into the grid share. A whole
// number is read as every number field is (common::readIntegerText).
bool isLength(const QString &text);
bool isPosition(const QString &text);
// "None" in any letter case with blanks around it, or a decimal number (Read_Float with decimalSep).
bool isMultiplicationFactor(const QString &text, QChar decimalSep);

// The first failing rule: its message is text 929 + the row number + the rule's text, followed for
// the Position rule by the highest valid Position; a rule text with a place for it names detail.
struct ValidationFailure
{
    ValidationFailure(int failedRow, lang::TextId rule, std::optional<int> highest = std::nullopt,
                      QString named = QString())
        : row(failedRow), ruleText(rule), limit(highest), detail(std::move(named))
    {}

    int row = 0;
    lang::TextId ruleText;
    std::optional<int> limit;
    QString detail;

    QString message(const lang::TextTable &texts) const;
    friend bool operator==(const ValidationFailure &, const ValidationFailure &) = default;
};

// Checks the rows from the top up to the first blank name; disabled rows are skipped. Besides the
// editor's rules, a start bit is blank or 0 to 7 and a name holds only characters the device stores
// (up to U+00FF), so nothing the device would read otherwise passes. decimalSep is the regional
// separator handed to Read_Float. Returns nothing when every row passes.
std::optional<ValidationFailure> Controllo_dati(const GridModel &grid, QChar decimalSep);

} // namespace tables::variables
