#pragma once

#include "tables/variable_placement.h"

namespace lang {
class TextTable;
}

// What may be wrong with a variables list that the validation lets pass: two variables on the same
// bytes or the same bit, a value that runs past the end of the data array, two variables of one name.
// These warn; they never refuse a list.
namespace tables::variables {

struct Warning
{
    enum class Kind {
        SharedBytes, // two rows use the bytes first ... last
        SharedBit,   // two "Digital (Bit)" rows use bit of byte first
        PastTheEnd,  // the row's bytes first ... last reach beyond the array
        SameName,    // two rows have one name, letter case aside
    };
    Kind kind = Kind::SharedBytes;
    int row = 0;
    int otherRow = 0; // 0 for PastTheEnd
    qint64 first = 0;
    qint64 last = 0;
    int bit = 0;
    QString name;

    // The warning in words, "rows 1 and 2 share bytes 12-13".
    QString message(const lang::TextTable &texts) const;
    friend bool operator==(const Warning &, const Warning &) = default;
};

// The warnings of the list, row by row: for each row first its own, then those it shares with a
// later row. A "Digital (Bit)" row never conflicts with a row of whole bytes: a status word is read
// bit by bit that way.
QList<Warning> findWarnings(const QList<Placement> &placements);

} // namespace tables::variables
