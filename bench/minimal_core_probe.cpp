// The yardstick of cx5183-cli's benchmark: a Qt Core program that starts its application, quits as soon
// as the event loop runs and prints its peak memory in kB.
#include "peak_memory.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int code = application.exec();
    std::printf("%lld\n", static_cast<long long>(peakMemoryKb()));
    return code;
}
