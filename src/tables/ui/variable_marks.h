#pragma once

#include "tables/variable_warnings.h"

#include <QColor>

class EditGrid;

// The marks the variables editor puts on the cells a warning is about, while the user edits.
namespace variable_marks {

// The background of a marked cell; the data map draws shared bytes in it too.
inline const QColor kWarningColour = QColor(0xFF, 0xA0, 0x8C);

// Marks the Name, Length, Position and Start Bit cells that the warnings are about: the warning
// colour, a warning sign (so colour is never the only mark) and as hint the warnings' words, which name
// the other row. Every other cell of those columns gets its column colour back and loses sign and hint.
void markWarnings(EditGrid &grid, const QList<tables::variables::Warning> &warnings,
                  const lang::TextTable &texts);

// Whether the cell in model coordinates carries a mark.
bool isMarked(const EditGrid &grid, int row, int column);

} // namespace variable_marks
