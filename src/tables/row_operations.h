#pragma once

#include "lang/text_id_fwd.h"
#include "tables/grid_model.h"
#include "tables/row_clipboard.h"

#include <optional>

// The row operations behind the table editors' Delete, Insert, Copy and Paste buttons. Each works on
// the data columns of data rows only: the header row and the number column never change.
namespace tables {

// Makes row r a fresh enabled row: column 1 "Y" in a text grid or ticked in a check-box grid, other
// check boxes unticked, every text empty.
void makeFreshRow(GridModel &grid, int r);

// Removes row r: the rows below move up by one and the last row becomes a fresh row.
void Del_Row(GridModel &grid, int r);

// Opens a fresh enabled row at r: r and the rows below move down by one, the last row's content is lost.
void Ins_Row(GridModel &grid, int r);

// Replaces the clipboard by the data cells of row r.
void Copy_Row(const GridModel &grid, int r, RowClipboard &clipboard);

// A row is in use when it holds something the user typed or picked. In a text grid a text counts only
// when it is not blank; in a check-box grid any text counts, blanks too. Check boxes never count.
bool isRowInUse(const GridModel &grid, int r);

// What a paste onto row r must do before it writes, checked in this order.
enum class PasteCheck {
    NothingCopied,     // no row copied during this showing of the editor: error 1102
    ClipboardMismatch, // the copied row does not fit the grid's data columns: error 1101
    RowInUse,          // ask 1100 before overwriting
    Free,              // paste at once
};
PasteCheck checkPaste(const GridModel &grid, int r, const RowClipboard &clipboard, bool copied);

// The message a check result calls for; none for Free.
std::optional<lang::TextId> pasteMessageText(PasteCheck check);

// Writes the clipboard into row r. Call only after checkPaste allowed it (and the user agreed).
void Paste_Row(GridModel &grid, int r, const RowClipboard &clipboard);

} // namespace tables
