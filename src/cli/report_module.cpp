// The module cx5183-report: cx5183-cli's report command, which lays its pages out with Qt GUI. The tool
// loads it for that command alone, so the others start without Qt GUI and its libraries.
#include "cli/command.h"
#include "cli/standard_streams.h"

#include <QGuiApplication>

// Runs "cx5183-cli report ..." in place of the tool's own main: argv as the tool was given it.
extern "C" Q_DECL_EXPORT int cx5183_report_main(int *argc, char **argv)
{
    // The report lays its pages out with fonts, which only a GUI application has; no window is shown,
    // so no display is needed either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(*argc, argv);
    const QStringList args = application.arguments().mid(2);
    return cli::runOnStandardStreams([&args](cli::Streams io) { return cli::runReport(args, io); });
}
