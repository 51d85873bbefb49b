/*
 * Runs another program and waits for it with a time limit while the caller's windows keep
 * repainting. Start_Program builds a QProcess on the heap, starts it, then polls in 10 ms steps
 * while handling events other than user input. When the program ends, its exit code and crash
 * status are recorded and the process object is deleted. At the limit the program is left running
 * and the object is deleted by its own finished signal.
 */
#include "common/program_starter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace program_starter {

Run Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo, std::chrono::milliseconds limit)
{
    Run run;
    auto *process = new QProcess;
    process->setProgram(NomeSW);
    // splitCommand splits on spaces with double quotes grouping, so a path with spaces in
    // Parameter needs quotes.
    process->setArguments(QProcess::splitCommand(Parameter));
#ifdef Q_OS_WIN
    // Hiding the window is done only on Windows; elsewhere tipo is ignored and the child writes to
    // this program's own channels.
    if (tipo) {
        process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = SW_HIDE;
        });
    }
#else
    Q_UNUSED(tipo);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
#endif
    run.startedAt = QDateTime::currentDateTimeUtc();
    process->start();
    // A failed start returns NotStarted with the system's reason, and the process object is
    // deleted.
    if (!process->waitForStarted()) {
        run.reason = process->errorString();
        delete process;
        return run;
    }

    QElapsedTimer clock;
    clock.start();
    while (process->state() != QProcess::NotRunning) {
        // The limit counts from after the start, not from startedAt; the default of 150000 ms is
        // two and a half minutes.
        if (clock.elapsed() >= limit.count()) {
            // Deleting the QProcess would end the program, also when the Configurator exits: the object
            // stays alive, owned by nobody, until the program ends by itself.
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            run.outcome = Outcome::StillRunning;
            return run;
        }
        // Short waits let processEvents run about every 10 ms.
        process->waitForFinished(10);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    run.outcome = Outcome::Ended;
    run.crashed = process->exitStatus() == QProcess::CrashExit;
    run.exitCode = process->exitCode();
    delete process;
    return run;
}

} // namespace program_starter
