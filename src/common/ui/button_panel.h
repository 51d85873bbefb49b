#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The panel of a window's image buttons across the bottom, 40 pixels high. Each button stands where
// the window placed it while the panel is wide enough for all of them; a narrower panel (a window made
// smaller by the user or by a small screen) flows them left to right into as many rows as they need
// and grows by 40 pixels a row, so no button is ever cut or out of reach. A panel whose buttons a layout
// places is left to that layout.
class ButtonPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonPanel(QWidget *parent);

    // Places a button of the panel (its child) at its designed left, centred in the height of a row.
    void place(QWidget *button, int left);

    // How many rows the buttons take now.
    int rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Placed
    {
        QPointer<QWidget> button;
        int left = 0;
    };

    void arrange();
    // The width the buttons take where the window placed them, with the margin of their first left.
    int designedWidth() const;

    QList<Placed> m_buttons;
    int m_rows = 1;
};
