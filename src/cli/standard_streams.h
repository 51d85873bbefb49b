#pragma once

#include "cli/command.h"

#include <functional>

namespace cli {

// Runs a command on the standard output and error. When what it printed could not all be written,
// whatever it found cannot be trusted: the reason goes to the standard error and the status is
// kExitUsage.
int runOnStandardStreams(const std::function<int(Streams)> &command);

} // namespace cli
