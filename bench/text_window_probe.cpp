// A second yardstick of the start-up benchmark: a Qt Widgets program that shows one window with a line
// of text, so that the fonts are loaded as in every real program, and quits as soon as the event loop
// runs, printing its peak memory in kB.
#include "peak_memory.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Configuration of the converter"));
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int code = application.exec();
    std::printf("%lld\n", static_cast<long long>(peakMemoryKb()));
    return code;
}
