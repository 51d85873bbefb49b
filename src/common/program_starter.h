#pragma once

#include <QString>
#include <chrono>

// Starts another program and waits for it.
namespace program_starter {

enum class Outcome { NotStarted, Ended, StillRunning };

constexpr std::chrono::milliseconds kWaitLimit{150000};

// Starts NomeSW with the command-line text Parameter (empty for none), shown normally, or hidden
// when tipo is true, and waits until it ends or the limit has passed. While waiting the windows keep
// repainting but take no user input. A program still running at the limit is left running.
Outcome Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo,
                      std::chrono::milliseconds limit = kWaitLimit);

} // namespace program_starter
