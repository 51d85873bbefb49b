#pragma once

namespace tables {

// The user's two conveniences of the editing grids, chosen in the software options.
struct TableOptions
{
    bool enable_jump_field_tables = false; // Enter moves to the next cell
    bool Double_Click_Auto_Size = false;   // a double click on a header sizes its column to the content
};

} // namespace tables
