#pragma once

#include "tables/table_layout.h"

// The IEC 61850 variables list: its grid of 50 variable slots and its file IEC61850_Variables.xml.
namespace tables::variables {

enum Column {
    kEnable = 1,
    kName,
    kType,
    kLength,
    kReadOnly,
    kPosition,
    kStartBit,
    kConversion,
    kMultiplicationFactor,
    kSwap,
    kSwapWord,
    kMnemonic,
};

inline const QString kFileName = QStringLiteral("IEC61850_Variables.xml");
inline const QString kDigitalBit = QStringLiteral("Digital (Bit)");

const TableLayout &layout();

} // namespace tables::variables
