#pragma once

#include "tables/grid_model.h"

#include <QChar>
#include <QString>

// The values of one variables row as the device gets them: every cell read the one way the compiler
// writes it into bank 2, so the check, the warnings and the compile agree.
namespace tables::variables {

enum class VariableType { Integer, Float, DigitalBit };
enum class Conversion { None, IntToFloat, FloatToInt };

struct VariableValues
{
    QString name;
    VariableType type = VariableType::Integer;
    quint32 length = 0; // 1 for a digital bit
    bool readOnly = false;
    quint32 position = 0;
    quint32 startBit = 0;
    Conversion conversion = Conversion::None;
    float factor = 1.0f;
    bool swap = false;
    bool swapWord = false;
};

// Type and Conversion are compared trimmed and upper-cased in ASCII only, so that only the plain
// spellings of the fixed words count; any other word reads as Int and None.
VariableType typeOf(const QString &cell);
Conversion conversionOf(const QString &cell);

// The drop-down item a type or conversion reads as ("Int", "Float", "Digital (Bit)"; "None" ...).
QString itemOf(VariableType type);
QString itemOf(Conversion conversion);

// Row r of the grid. decimalSep is the user's decimal separator besides ".".
VariableValues valuesOf(const GridModel &grid, int r, QChar decimalSep);

} // namespace tables::variables
