#pragma once

#include "tables/variable_placement.h"

#include <QList>

// The converter's data array byte by byte: which rows use each byte, which bits the "Digital (Bit)"
// rows use, and which bytes more than one row claims. The data map window draws it.
namespace tables::variables {

struct ByteUse
{
    QList<int> rows;        // the rows that use the byte, in row order
    quint8 bits = 0;        // the bits used by "Digital (Bit)" rows, bit n as 1 << n
    bool wholeByte = false; // a row of whole bytes uses it
    bool conflict = false;  // two rows claim the same byte, or the same bit of it
};

class DataMap
{
public:
    // The map of the list's placements (rows that lie beyond the array leave only their bytes inside).
    explicit DataMap(const QList<Placement> &placements);

    int size() const { return int(m_bytes.size()); }
    const ByteUse &at(int byte) const { return m_bytes.at(byte); }
    // The placement of a grid row; nothing when that row is not on the map.
    const Placement *placementOfRow(int row) const;

private:
    QList<ByteUse> m_bytes;
    QList<Placement> m_placements;
};

} // namespace tables::variables
