#pragma once

#include "tables/grid_model.h"

#include <QChar>
#include <QList>
#include <optional>

// Where each variable of the list lies in the converter's data array, read as the compiler reads it.
namespace tables::variables {

struct Placement
{
    int row = 0; // grid row, counting from 1
    QString name;
    qint64 position = 0;    // first byte
    qint64 length = 0;      // bytes; 1 for a bit
    std::optional<int> bit; // the bit of a "Digital (Bit)" row

    qint64 lastByte() const { return position + length - 1; }
    friend bool operator==(const Placement &, const Placement &) = default;
};

// The rows the device gets: from the top up to the first blank name (where saving stops), those whose
// Enable is exactly "Y", with Type, Length, Position and Start Bit read as the compiler reads them.
// decimalSep is the user's decimal separator.
QList<Placement> placementsOf(const GridModel &grid, QChar decimalSep);

} // namespace tables::variables
