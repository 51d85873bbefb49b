#include "update/event_clock.h"

#include <QCoreApplication>
#include <QThread>

namespace update {

EventProcessingClock::EventProcessingClock()
{
    m_timer.start();
}

qint64 EventProcessingClock::elapsedMs() const
{
    return m_timer.elapsed();
}

void EventProcessingClock::pause(int ms)
{
    QThread::msleep(ulong(ms));
    QCoreApplication::processEvents();
}

} // namespace update
