#pragma once

#include "tables/grid_model.h"

// Where a saved list ends: the editors write rows from the top up to the first row whose key column
// (the name, the certificate) is blank.
namespace tables {

struct ListEnd
{
    int row = 0;               // the first row whose key is blank; 0 when every row has a key
    int rowsAfterWithData = 0; // rows below it that hold something and would not be saved
};

ListEnd findListEnd(const GridModel &grid, int keyColumn);

} // namespace tables
