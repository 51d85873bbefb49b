/*
 * Reads one row of the variables grid into VariableValues, turning each text cell into the typed
 * value the device gets. The type, conversion and factor cells all pass through normalized, so
 * trimming and letter case are handled the same way for each of them. itemOf maps an enum back to
 * its drop-down item by index, and so relies on the enum order matching the items order in the
 * layout: Int, Float, Digital (Bit) and None, Int to Float, Float to Int.
 */
#include "tables/variable_values.h"

#include "common/number_reading.h"
#include "common/trim.h"
#include "tables/variables_table.h"

namespace tables::variables {

namespace {

// The text is trimmed with trimControl, then only the ASCII letters a to z are upper-cased, so
// "float" becomes "FLOAT" while any non-ASCII letter stays as it is.
QString normalized(const QString &cell)
{
    QString text = common::trimControl(cell);
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

// Both "NONE" in any ASCII case and any text that Read_Float does not accept give a factor of 1,
// so a factor that cannot be read leaves the value unscaled.
float factorOf(const QString &cell, QChar decimalSep)
{
    const QString word = normalized(cell);
    if (word == QLatin1String("NONE"))
        return 1.0f;
    const number_reading::FloatResult number = number_reading::Read_Float(word, decimalSep);
    return number.ok ? number.value : 1.0f;
}

} // namespace

VariableType typeOf(const QString &cell)
{
    const QString word = normalized(cell);
    if (word == QLatin1String("FLOAT"))
        return VariableType::Float;
    if (word == QLatin1String("DIGITAL (BIT)"))
        return VariableType::DigitalBit;
    return VariableType::Integer;
}

Conversion conversionOf(const QString &cell)
{
    const QString word = normalized(cell);
    if (word == QLatin1String("INT TO FLOAT"))
        return Conversion::IntToFloat;
    if (word == QLatin1String("FLOAT TO INT"))
        return Conversion::FloatToInt;
    return Conversion::None;
}

QString itemOf(VariableType type)
{
    return layout().columns.at(kType).items.at(int(type));
}

QString itemOf(Conversion conversion)
{
    return layout().columns.at(kConversion).items.at(int(conversion));
}

VariableValues valuesOf(const GridModel &grid, int r, QChar decimalSep)
{
    VariableValues values;
    values.name = grid.text(r, kName);
    values.type = typeOf(grid.text(r, kType));
    // A digital bit always counts as one byte, whatever its Length cell holds, so overlap checks
    // see it on its own byte only.
    values.length = values.type == VariableType::DigitalBit
                        ? 1
                        : number_reading::readWholeNumber(grid.text(r, kLength), decimalSep);
    // ReadOnly is normalized, so "y" counts as set; Swap and SwapWord below compare the raw cell,
    // so there only an exact "Y" counts.
    values.readOnly = normalized(grid.text(r, kReadOnly)) == QLatin1String("Y");
    values.position = number_reading::readWholeNumber(grid.text(r, kPosition), decimalSep);
    values.startBit = number_reading::readWholeNumber(grid.text(r, kStartBit), decimalSep);
    values.conversion = conversionOf(grid.text(r, kConversion));
    values.factor = factorOf(grid.text(r, kMultiplicationFactor), decimalSep);
    values.swap = grid.text(r, kSwap) == QLatin1String("Y");
    values.swapWord = grid.text(r, kSwapWord) == QLatin1String("Y");
    return values;
}

} // namespace tables::variables
