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
    QByteArray outBytes; // out as printed, a byte-order mark included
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
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
}
