#pragma once

// The Enter-key walk through an editing grid's data cells, as a pure function of the current cell.
namespace tables {

constexpr int kEnterKey = 13;

struct CellPosition
{
    int row = 0;
    int column = 0;

    friend bool operator==(const CellPosition &, const CellPosition &) = default;
};

struct JumpResult
{
    bool consumed = false; // the grid must not receive the key
    CellPosition next;     // the new current cell; the old one when nothing moves
};

// With the jump enabled, Enter moves to the next data column of the row, from the last column to
// column 1 of the next row, and from the last row back to row 1; it is consumed even when the current
// cell is outside the data cells and nothing moves. Any other key, or the jump disabled, passes on.
JumpResult Jump_Next_Field(CellPosition current, int rowCount, int columnCount, bool enabled, int key);

} // namespace tables
