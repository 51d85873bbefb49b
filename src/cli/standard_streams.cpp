#include "cli/standard_streams.h"

#include <QFile>

namespace cli {

int runOnStandardStreams(const std::function<int(Streams)> &command)
{
    // Standard output as a file of its own, so a failed write keeps the system's reason.
    QFile standardOutput;
    if (!standardOutput.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return kExitUsage;
    QTextStream out(&standardOutput);
    QTextStream err(stderr);
    const int status = command(Streams{out, err});
    out.flush();
    if (out.status() == QTextStream::Ok && standardOutput.flush() && standardOutput.error() == QFile::NoError)
        return status;
    err << QStringLiteral("Cannot write the standard output: %1\n").arg(standardOutput.errorString());
    return kExitUsage;
}

} // namespace cli
