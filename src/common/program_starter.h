#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>

// Starts another program and waits for it.
namespace program_starter {

enum class Outcome { NotStarted, Ended, StillRunning };

constexpr std::chrono::milliseconds kWaitLimit{150000};

// How a start went: what the caller tells the user about the program it started.
struct Run
{
    Outcome outcome = Outcome::NotStarted;
    int exitCode = 0;     // the program's own exit status, once it has ended by itself
    bool crashed = false; // it ended without an exit status of its own (a crash, a signal)
    QString reason;       // why it could not be started, in the system's words
    QDateTime startedAt;  // noted right before the start, so files it wrote can be told from older ones
};

// Starts NomeSW with the command-line text Parameter (empty for none), shown normally, or hidden
// when tipo is true, and waits until it ends or the limit has passed. While waiting the windows keep
// repainting but take no user input. A program still running at the limit is left running.
Run Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo,
                  std::chrono::milliseconds limit = kWaitLimit);

} // namespace program_starter
