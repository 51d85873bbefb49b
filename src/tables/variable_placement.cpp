#include "tables/variable_placement.h"

#include "common/number_reading.h"
#include "common/trim.h"
#include "tables/variables_table.h"

namespace tables::variables {

namespace {

// The compiler compares the type trimmed and upper-cased in ASCII only.
bool isDigitalBit(const QString &type)
{
    QString word = common::trimControl(type);
    for (QChar &c : word) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return word == QLatin1String("DIGITAL (BIT)");
}

qint64 wholeNumber(const QString &text, QChar decimalSep)
{
    // The device takes the 32 bits as they come; a negative number lies before the array.
    return qint32(number_reading::readWholeNumber(text, decimalSep));
}

} // namespace

QList<Placement> placementsOf(const GridModel &grid, QChar decimalSep)
{
    QList<Placement> placements;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (common::trimControl(grid.text(r, kName)).isEmpty())
            break;
        if (grid.text(r, kEnable) != QLatin1String("Y"))
            continue;
        Placement placement;
        placement.row = r;
        placement.name = grid.text(r, kName);
        placement.position = wholeNumber(grid.text(r, kPosition), decimalSep);
        if (isDigitalBit(grid.text(r, kType))) {
            placement.length = 1;
            placement.bit = int(wholeNumber(grid.text(r, kStartBit), decimalSep));
        } else {
            placement.length = wholeNumber(grid.text(r, kLength), decimalSep);
        }
        placements.append(placement);
    }
    return placements;
}

} // namespace tables::variables
