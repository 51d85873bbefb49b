#include "common/window_placing.h"

#include <QSize>

namespace common {

namespace {

qint64 areaOf(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// The screen holding the largest part of the frame; -1 when none holds any of it.
int screenHoldingMost(const QRect &frame, const QList<QRect> &screens)
{
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const qint64 area = areaOf(frame.intersected(screens.at(i)));
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// The frame moved the least distance that puts it on the screen; a frame no larger than the screen.
QRect movedOnto(QRect frame, const QRect &screen)
{
    if (frame.right() > screen.right())
        frame.moveRight(screen.right());
    if (frame.bottom() > screen.bottom())
        frame.moveBottom(screen.bottom());
    if (frame.left() < screen.left())
        frame.moveLeft(screen.left());
    if (frame.top() < screen.top())
        frame.moveTop(screen.top());
    return frame;
}

} // namespace

QRect placeOnScreens(const QRect &remembered, const QMargins &frame, const QList<QRect> &screens,
                     int fallback)
{
    if (screens.isEmpty())
        return remembered;
    const int held = screenHoldingMost(remembered.marginsAdded(frame), screens);
    const QRect screen = screens.at(held >= 0 ? held : qBound(0, fallback, int(screens.size()) - 1));
    const QSize room(qMax(1, screen.width() - frame.left() - frame.right()),
                     qMax(1, screen.height() - frame.top() - frame.bottom()));
    QRect placed = QRect(remembered.topLeft(), remembered.size().boundedTo(room)).marginsAdded(frame);
    if (held < 0)
        placed.moveCenter(screen.center());
    return movedOnto(placed, screen).marginsRemoved(frame);
}

} // namespace common
