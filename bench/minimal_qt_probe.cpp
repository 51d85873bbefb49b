// The yardstick of the start-up benchmark: a Qt Widgets program that shows one empty window and quits
// as soon as the event loop runs, printing its peak memory in kB.
#include "peak_memory.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int code = application.exec();
    std::printf("%lld\n", static_cast<long long>(peakMemoryKb()));
    return code;
}
