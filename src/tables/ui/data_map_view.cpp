#include "tables/ui/data_map_view.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/ui/variable_marks.h"
#include "tables/variables_validation.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

using tables::variables::ByteUse;
using tables::variables::DataMap;
using tables::variables::kNByteIn;

namespace {

// Light colours that dark numbers stay readable on, told apart also by the number they carry.
const QColor kRowColours[] = {QColor(0xA5, 0xD6, 0xA7), QColor(0x90, 0xCA, 0xF9), QColor(0xFF, 0xE0, 0x82),
                              QColor(0xCE, 0x93, 0xD8), QColor(0x80, 0xDE, 0xEA), QColor(0xFF, 0xCC, 0xBC),
                              QColor(0xC5, 0xE1, 0xA5), QColor(0xB0, 0xBE, 0xC5)};
const QColor kFreeColour = Qt::white;
const QColor kGridColour = QColor(0xC8, 0xC8, 0xC8);

int lineCount()
{
    return (kNByteIn + DataMapView::kBytesPerLine - 1) / DataMapView::kBytesPerLine;
}

} // namespace

DataMapView::DataMapView(const lang::TextTable &texts, QWidget *parent)
    : QWidget(parent), m_texts(texts), m_map(QList<tables::variables::Placement>())
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize DataMapView::sizeHint() const
{
    return {kLabelWidth + kBytesPerLine * kCellWidth + 1, kHeaderHeight + lineCount() * kCellHeight + 1};
}

void DataMapView::setMap(const DataMap &map)
{
    m_map = map;
    update();
    emit currentByteChanged(describe(m_current));
}

QColor DataMapView::fillColour(int byte) const
{
    const ByteUse &use = m_map.at(byte);
    if (use.conflict)
        return variable_marks::kWarningColour;
    if (use.rows.isEmpty())
        return kFreeColour;
    return kRowColours[(use.rows.first() - 1) % std::size(kRowColours)];
}

QString DataMapView::markText(int byte) const
{
    const ByteUse &use = m_map.at(byte);
    if (use.conflict)
        return QStringLiteral("!");
    return use.rows.isEmpty() ? QString() : QString::number(use.rows.first());
}

QString DataMapView::describe(int byte) const
{
    using lang::TextId;
    const QString head = m_texts[TextId::DataMapByte].arg(byte) + QStringLiteral(": ");
    const ByteUse &use = m_map.at(byte);
    if (use.rows.isEmpty())
        return head + m_texts[TextId::DataMapFree];
    QStringList rows;
    for (const int row : use.rows) {
        const tables::variables::Placement *placement = m_map.placementOfRow(row);
        QString text = m_texts[TextId::DataMapRow].arg(QString::number(row), placement->name);
        if (placement->bit)
            text += QStringLiteral(" (") + m_texts[TextId::DataMapBit].arg(*placement->bit) + u')';
        rows.append(text);
    }
    return head + rows.join(QStringLiteral("; "));
}

QRect DataMapView::cellRect(int byte) const
{
    return {kLabelWidth + (byte % kBytesPerLine) * kCellWidth,
            kHeaderHeight + (byte / kBytesPerLine) * kCellHeight, kCellWidth, kCellHeight};
}

int DataMapView::byteAt(const QPoint &point) const
{
    if (point.x() < kLabelWidth || point.y() < kHeaderHeight)
        return -1;
    const int column = (point.x() - kLabelWidth) / kCellWidth;
    const int line = (point.y() - kHeaderHeight) / kCellHeight;
    const int byte = line * kBytesPerLine + column;
    return column < kBytesPerLine && byte < kNByteIn ? byte : -1;
}

void DataMapView::setCurrentByte(int byte)
{
    const int bounded = qBound(0, byte, kNByteIn - 1);
    if (bounded == m_current)
        return;
    update(cellRect(m_current));
    m_current = bounded;
    update(cellRect(m_current));
    emit currentByteChanged(describe(m_current));
}

void DataMapView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    for (int column = 0; column < kBytesPerLine; column += 4)
        painter.drawText(QRect(kLabelWidth + column * kCellWidth, 0, kCellWidth, kHeaderHeight),
                         Qt::AlignCenter, QString::number(column));
    for (int line = 0; line < lineCount(); ++line)
        painter.drawText(QRect(0, kHeaderHeight + line * kCellHeight, kLabelWidth - 4, kCellHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(line * kBytesPerLine));
    for (int byte = 0; byte < kNByteIn; ++byte) {
        if (cellRect(byte).intersects(event->rect()))
            paintCell(painter, byte);
    }
}

void DataMapView::paintCell(QPainter &painter, int byte) const
{
    const QRect cell = cellRect(byte);
    const ByteUse &use = m_map.at(byte);
    painter.fillRect(cell, fillColour(byte));
    if (use.conflict)
        painter.fillRect(cell, QBrush(Qt::black, Qt::BDiagPattern));
    painter.setPen(kGridColour);
    painter.drawRect(cell);
    // Bits along the foot of the cell: a filled dot for a bit in use, nothing for the others.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int bit = 0; bit < 8; ++bit) {
        if (use.bits & (1u << bit))
            painter.drawEllipse(QPoint(cell.left() + 3 + (7 - bit) * 3, cell.bottom() - 3), 1, 1);
    }
    painter.setBrush(Qt::NoBrush);
    const QRect textArea = cell.adjusted(0, 0, 0, use.bits ? -4 : 0);
    // The hatch stops around the "!", which stays readable.
    if (use.conflict)
        painter.fillRect(QRect(0, 0, 10, 14).translated(textArea.center() - QPoint(4, 6)), fillColour(byte));
    painter.setPen(Qt::black);
    painter.drawText(textArea, Qt::AlignCenter, markText(byte));
    if (byte == m_current && hasFocus()) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

bool DataMapView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int byte = byteAt(help->pos());
        if (byte < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), describe(byte), this, cellRect(byte));
        return true;
    }
    return QWidget::event(event);
}

void DataMapView::mousePressEvent(QMouseEvent *event)
{
    const int byte = byteAt(event->position().toPoint());
    if (byte < 0 || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setCurrentByte(byte);
    chooseRowOf(byte);
}

void DataMapView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentByte(m_current - 1);
        return;
    case Qt::Key_Right:
        setCurrentByte(m_current + 1);
        return;
    case Qt::Key_Up:
        setCurrentByte(m_current - kBytesPerLine);
        return;
    case Qt::Key_Down:
        setCurrentByte(m_current + kBytesPerLine);
        return;
    case Qt::Key_Home:
        setCurrentByte(0);
        return;
    case Qt::Key_End:
        setCurrentByte(kNByteIn - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        chooseRowOf(m_current);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DataMapView::chooseRowOf(int byte)
{
    const ByteUse &use = m_map.at(byte);
    if (!use.rows.isEmpty())
        emit rowChosen(use.rows.first());
}
