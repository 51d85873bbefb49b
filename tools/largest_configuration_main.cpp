// Writes the largest configuration the editors let a user build into the folder named on the command
// line, for a reviewer to look at what the tools make of it (tools/report-pages.sh).
#include "largest_configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || !QDir().mkpath(args.at(1))) {
        QTextStream(stderr) << "usage: cx5183-largest-configuration DIR\n";
        return 2;
    }
    writeLargestConfiguration(args.at(1));
    return 0;
}
