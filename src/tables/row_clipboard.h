#pragma once

#include <QList>
#include <QString>

namespace tables {

// One cell of a copied table row: its text, and whether the cell was a check box with a state of its
// own (then the text is "Y" for ticked, "N" for unticked).
struct RowClipboardEntry
{
    QString text;
    bool isStateCheckBox = false;

    friend bool operator==(const RowClipboardEntry &, const RowClipboardEntry &) = default;
};

// The copied row, shared by both editors for the whole run.
using RowClipboard = QList<RowClipboardEntry>;

} // namespace tables
