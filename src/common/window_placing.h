#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

namespace common {

// Where a window opens that the user last left with its client area at `remembered`, given the
// available areas of the screens there are now and the frame the system draws around the client area.
// It opens on the screen that holds most of its frame, moved as little as needed for the whole frame
// (the title bar with it) to lie on that screen, and made no larger than that screen's room. A place on
// no screen (a monitor since unplugged, a desktop made smaller) opens centred on screens[fallback], the
// largest size that fits there. With no screen at all the remembered place stands.
QRect placeOnScreens(const QRect &remembered, const QMargins &frame, const QList<QRect> &screens,
                     int fallback = 0);

} // namespace common
