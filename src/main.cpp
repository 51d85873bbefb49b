#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "common/ui/prompts.h"
#include "common/ui/window_look.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    DesktopPrompts prompts;
    ConfiguratorApp configurator(startup::programDirOfExecutable(), prompts);
    TFMorvexFirmWare &window = configurator.mainWindow();
    look::centreOnScreen(&window);
    window.show();
    configurator.reportStartupProblems();
    return application.exec();
}
