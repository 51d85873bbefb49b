/*
 * Computes the Enter-key move between data cells without any widget.
 */
#include "tables/field_jump.h"

namespace tables {

JumpResult Jump_Next_Field(CellPosition current, int rowCount, int columnCount, bool enabled, int key)
{
    if (!enabled || key != kEnterKey)
        return {false, current};
    JumpResult result{true, current};
    // Outside the data cells the key is consumed and nothing moves. With 4 rows and 3 columns,
    // cell (3,2) goes to (1,1).
    if (current.column > 0 && current.row > 0) {
        if (current.column < columnCount - 1) {
            result.next.column = current.column + 1;
        } else {
            result.next.column = 1;
            result.next.row = current.row >= rowCount - 1 ? 1 : current.row + 1;
        }
    }
    return result;
}

} // namespace tables
