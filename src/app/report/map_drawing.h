#pragma once

#include "tables/data_map.h"

#include <QImage>
#include <QRectF>

class QPainter;

// One part of the data array's map (commissioning_report.h: kMapLinesPerPart lines of kMapColumns bytes)
// drawn for a black-and-white print: the offset of each line's first byte before it, the offset within
// the line above each column, in each used byte the row of its variable, a byte claimed twice hatched
// and crossed. The same drawing is a vector drawing in the PDF and a picture in the HTML page.
namespace report {

// The label column before the lines is as wide as this many cells; the line of column numbers as high
// as a line.
constexpr qreal kMapLabelCells = 2;

// Draws the part into area, which it fills: the cells take the width, the lines their share of the height.
void paintMapPart(QPainter &painter, const QRectF &area, const tables::variables::DataMap &map, int part);

QImage mapPartPicture(const tables::variables::DataMap &map, int part);

} // namespace report
