/*
 * Builds the one table layout of the variables list, which every other part reaches through
 * layout(). It sets the row count, the root element and the key column. For each column it also
 * gives the kind, header and hint texts, width, colour, centring, XML attribute, missing-attribute
 * value and drop-down items. Other files address columns by kName, kType and the like, and itemOf
 * indexes the Type and Conversion items by enum value, so the column order and the item order here
 * must match theirs.
 */
#include "tables/variables_table.h"

#include "lang/text_ids.h"
#include "tables/device_limits.h"
#include "tables/variables_validation.h"

namespace tables::variables {

namespace {

TableLayout makeLayout()
{
    using K = ColumnKind;
    using T = lang::TextId;
    // A missing Enable attribute reads as "Y", so such a row is enabled; a missing ReadOnly, Swap
    // or SwapWord reads as "N".
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    // Start Bit offers the eight bits of a byte, 0 to 7, as its items.
    const QStringList bits{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("6"), QStringLiteral("7")};
    TableLayout layout;
    // Data rows count from 1, so kDeviceVariables rows need one grid row more.
    layout.rowCount = kDeviceVariables + 1;
    layout.rootName = "IEC61850_Variables";
    layout.keyColumn = kName;
    // kind, header, hint, width, colour, centred, attribute, value of a missing attribute, items
    layout.columns = {
        {K::Number, T::VariablesNumberHeader, std::nullopt, 40, 0xFFFFFF, true, nullptr, {}, {}},
        {K::TextCheckBox,
         T::VariablesEnableHeader,
         T::VariablesEnableHint,
         50,
         0xFFD8B0,
         true,
         "Enable",
         yes,
         {}},
        {K::Text,
         T::VariablesNameHeader,
         T::VariablesNameHint,
         250,
         0xE0FAFE,
         false,
         "Name",
         {},
         {},
         false,
         true},
        {K::DropDownList,
         T::VariablesTypeHeader,
         T::VariablesTypeHint,
         80,
         0xA8FFA8,
         false,
         "Type",
         {},
         {QStringLiteral("Int"), QStringLiteral("Float"), kDigitalBit}},
        {K::Text, T::VariablesLengthHeader, T::VariablesLengthHint, 65, 0xA8FFA8, false, "Length", {}, {}},
        {K::TextCheckBox,
         T::VariablesReadOnlyHeader,
         T::VariablesReadOnlyHint,
         65,
         0xFFFFA8,
         true,
         "ReadOnly",
         no,
         {}},
        {K::Text,
         T::VariablesPositionHeader,
         T::VariablesPositionHint,
         80,
         0xFCD6F4,
         false,
         "Position",
         {},
         {}},
        {K::DropDownList,
         T::VariablesStartBitHeader,
         T::VariablesStartBitHint,
         60,
         0xFCD6F4,
         false,
         "StartBit",
         {},
         bits},
        {K::DropDownList,
         T::VariablesConversionHeader,
         T::VariablesConversionHint,
         75,
         0xD5D5FF,
         false,
         "Conversion",
         {},
         {QStringLiteral("None"), QStringLiteral("Int to Float"), QStringLiteral("Float to Int")}},
        {K::EditableDropDown,
         T::VariablesFactorHeader,
         T::VariablesFactorHint,
         75,
         0xD5D5FF,
         false,
         "MultiplicationFactor",
         {},
         {QStringLiteral("None")}},
        {K::TextCheckBox, T::VariablesSwapHeader, T::VariablesSwapHint, 45, 0xD5D5FF, true, "Swap", no, {}},
        {K::TextCheckBox,
         T::VariablesSwapWordHeader,
         T::VariablesSwapWordHint,
         80,
         0xD5D5FF,
         true,
         "SwapWord",
         no,
         {}},
        {K::Text,
         T::VariablesMnemonicHeader,
         T::VariablesMnemonicHint,
         128,
         0xFFFFFF,
         false,
         "Mnemonic",
         {},
         {}},
    };
    // A pasted number must pass the rule the validation applies to it.
    layout.columns[kLength].valueRule =
        ValueRule{[](const QString &text, QChar) { return isLength(text); }, T::CellTakesWholeNumber,
                  std::pair{kShortestLength, kLongestLength}};
    // Position accepts 0 to kNByteIn - 1, the same last byte the PastTheEnd warning names; a row
    // may still run past the end through its length, which only warns.
    layout.columns[kPosition].valueRule =
        ValueRule{[](const QString &text, QChar) { return isPosition(text); }, T::CellTakesWholeNumber,
                  std::pair{0, kNByteIn - 1}};
    // isMultiplicationFactor takes the decimal separator, while the Length and Position rules
    // ignore it.
    layout.columns[kMultiplicationFactor].valueRule =
        ValueRule{isMultiplicationFactor, T::CellTakesFactor, std::nullopt};
    return layout;
}

} // namespace

const TableLayout &layout()
{
    // A function-local static is built once on the first call, with thread-safe initialization
    // under the language rules; every caller shares this one instance for the rest of the program.
    static const TableLayout instance = makeLayout();
    return instance;
}

} // namespace tables::variables
