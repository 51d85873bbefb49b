// The Configurator's start as main.cpp runs it, in the program folder given as argument: every window
// created, the language loaded, the main window shown. It quits as soon as the event loop runs and
// prints its peak memory in kB, for the start-up benchmark.
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "common/ui/prompts.h"
#include "peak_memory.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    DesktopPrompts prompts;
    ConfiguratorApp configurator(QString::fromLocal8Bit(argv[1]), prompts);
    configurator.mainWindow().show();
    configurator.reportStartupProblems();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int code = application.exec();
    std::printf("%lld\n", static_cast<long long>(peakMemoryKb()));
    return code;
}
