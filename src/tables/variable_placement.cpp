#include "tables/variable_placement.h"

#include "tables/list_reading.h"
#include "tables/variable_values.h"
#include "tables/variables_table.h"

namespace tables::variables {

QList<Placement> placementsOf(const GridModel &grid, QChar decimalSep)
{
    QList<Placement> placements;
    for (const int r : compiledRows(readListGrid(grid, kName))) {
        const VariableValues values = valuesOf(grid, r, decimalSep);
        Placement placement;
        placement.row = r;
        placement.name = values.name;
        // The device takes the 32 bits as they come; a negative number lies before the array.
        placement.position = qint32(values.position);
        placement.length = qint32(values.length);
        if (values.type == VariableType::DigitalBit)
            placement.bit = qint32(values.startBit);
        placements.append(placement);
    }
    return placements;
}

} // namespace tables::variables
