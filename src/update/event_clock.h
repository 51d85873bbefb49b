#pragma once

#include "update/echo_check.h"

#include <QElapsedTimer>

namespace update {

// The echo check's clock while a window waits: each pause processes pending events, so the window
// repaints and answers the user.
class EventProcessingClock : public EchoClock
{
public:
    EventProcessingClock();
    qint64 elapsedMs() const override;
    void pause(int ms) override;

private:
    QElapsedTimer m_timer;
};

} // namespace update
