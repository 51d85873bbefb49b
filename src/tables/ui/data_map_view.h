#pragma once

#include "tables/data_map.h"

#include <QWidget>

namespace lang {
class TextTable;
}

// The converter's data array drawn as a grid of cells, 32 bytes a line. A used byte shows the number
// of its row on that row's colour, the bits of "Digital (Bit)" rows as dots along its foot, a byte two
// rows claim a hatched warning colour with "!", a free byte stays plain: colour is never the only mark.
// The pointer over a cell tells its rows; a click, or Enter on the current cell, chooses its first row.
class DataMapView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBytesPerLine = 32;
    static constexpr int kCellWidth = 26;
    static constexpr int kCellHeight = 22;
    static constexpr int kLabelWidth = 44;
    static constexpr int kHeaderHeight = 18;

    DataMapView(const lang::TextTable &texts, QWidget *parent);

    void setMap(const tables::variables::DataMap &map);
    const tables::variables::DataMap &map() const { return m_map; }

    // What a cell shows, for painting and for tests.
    QColor fillColour(int byte) const;
    QString markText(int byte) const; // the row number, "!" for a conflict, empty for a free byte
    // The cell's rows and names in words, "byte 12: row 1: Temp; row 2: Alarm (bit 3)".
    QString describe(int byte) const;

    QRect cellRect(int byte) const;
    int byteAt(const QPoint &point) const; // -1 outside the cells
    int currentByte() const { return m_current; }
    void setCurrentByte(int byte);

    QSize sizeHint() const override;

signals:
    // The user chose the row that uses a byte (a click, or Enter on the current cell).
    void rowChosen(int row);
    void currentByteChanged(const QString &description);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintCell(QPainter &painter, int byte) const;
    void chooseRowOf(int byte);

    const lang::TextTable &m_texts;
    tables::variables::DataMap m_map;
    int m_current = 0;
};
