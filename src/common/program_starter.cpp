#include "common/program_starter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace program_starter {

Outcome Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo,
                      std::chrono::milliseconds limit)
{
    auto *process = new QProcess;
    process->setProgram(NomeSW);
    process->setArguments(QProcess::splitCommand(Parameter));
#ifdef Q_OS_WIN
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
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return Outcome::NotStarted;
    }

    QElapsedTimer clock;
    clock.start();
    while (process->state() != QProcess::NotRunning) {
        if (clock.elapsed() >= limit.count()) {
            // Deleting the QProcess would end the program, also when the Configurator exits: the object
            // stays alive, owned by nobody, until the program ends by itself.
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return Outcome::StillRunning;
        }
        process->waitForFinished(10);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    delete process;
    return Outcome::Ended;
}

} // namespace program_starter
