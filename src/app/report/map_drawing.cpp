#include "app/report/map_drawing.h"

#include "app/commissioning_report.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace report {

namespace {

QString cellText(const tables::variables::ByteUse &use)
{
    if (use.conflict)
        return QStringLiteral("\u00D7");
    QStringList rows;
    for (const int row : use.rows)
        rows.append(QString::number(row));
    return rows.join(u',');
}

// The largest pixel size up to preferred at which text fits width.
QFont fittedFont(QFont font, const QString &text, qreal width, qreal preferred, const QPaintDevice *device)
{
    qreal size = preferred;
    font.setPixelSize(std::max(1, qRound(size)));
    while (size > 3 && QFontMetricsF(font, device).horizontalAdvance(text) > width) {
        size *= 0.9;
        font.setPixelSize(std::max(1, qRound(size)));
    }
    return font;
}

void paintByte(QPainter &painter, const QRectF &cell, const tables::variables::ByteUse &use)
{
    const QPen grid(QColor(110, 110, 110), 0);
    painter.setPen(Qt::NoPen);
    if (use.conflict) {
        painter.fillRect(cell, Qt::white);
        painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
        painter.drawRect(cell);
    } else {
        painter.fillRect(cell, use.rows.isEmpty() ? QColor(Qt::white) : QColor(225, 225, 225));
    }
    painter.setPen(grid);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell);
    const QString text = cellText(use);
    if (text.isEmpty())
        return;
    const QFont font =
        fittedFont(painter.font(), text, cell.width() * 0.9, cell.height() * 0.62, painter.device());
    painter.setFont(font);
    if (use.conflict) { // the mark on a white ground, readable over the hatching
        const qreal side = cell.height() * 0.7;
        const QRectF ground(cell.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.fillRect(ground, Qt::white);
    }
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignCenter, text);
}

} // namespace

void paintMapPart(QPainter &painter, const QRectF &area, const tables::variables::DataMap &map, int part)
{
    const int lines = mapPartLines(map.size(), part);
    const qreal cellWidth = area.width() / (kMapColumns + kMapLabelCells);
    const qreal lineHeight = area.height() / (lines + 1);
    const qreal left = area.left() + kMapLabelCells * cellWidth;
    const int first = part * kMapColumns * kMapLinesPerPart;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont labels = painter.font();
    labels.setPixelSize(std::max(1, qRound(lineHeight * 0.55)));
    painter.setFont(labels);
    painter.setPen(Qt::black);
    for (int column = 0; column < kMapColumns; ++column) {
        const QRectF tick(left + column * cellWidth, area.top(), cellWidth, lineHeight);
        painter.drawText(tick, Qt::AlignHCenter | Qt::AlignBottom, QString::number(column));
    }
    for (int line = 0; line < lines; ++line) {
        const qreal top = area.top() + (line + 1) * lineHeight;
        const int lineStart = first + line * kMapColumns;
        painter.setFont(labels);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), top, kMapLabelCells * cellWidth - cellWidth * 0.25, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(lineStart));
        for (int column = 0; column < kMapColumns && lineStart + column < map.size(); ++column)
            paintByte(painter, QRectF(left + column * cellWidth, top, cellWidth, lineHeight),
                      map.at(lineStart + column));
    }
    painter.restore();
}

QImage mapPartPicture(const tables::variables::DataMap &map, int part)
{
    QImage picture(mapPartPictureSize(map.size(), part), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paintMapPart(painter, QRectF(QPointF(0, 0), QSizeF(picture.size()) - QSizeF(1, 1)), map, part);
    return picture;
}

} // namespace report
