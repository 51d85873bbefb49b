#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the built cx5183-cli and collects what it printed.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// outputFile, when given, takes the standard output instead (as /dev/full, a full disk).
inline CliRun runCli(const QStringList &arguments, const QString &outputFile = QString())
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(CX_CLI_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000))
        qWarning("cx5183-cli did not finish");
    // A crash is never a valid exit status.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
