#include "app/configurator_app.h"
#include "app/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ConfiguratorApp configurator(startup::programDirOfExecutable());
    TFMorvexFirmWare &window = configurator.mainWindow();
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    configurator.reportStartupProblems();
    return application.exec();
}
