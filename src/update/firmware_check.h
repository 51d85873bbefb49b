#pragma once

#include "common/expected.h"

#include <QString>

// The updater refuses an update whose firmware file is missing, long after the echo check: the
// Configurator looks first and can tell the user which file and what to choose instead.
namespace update {

// Whether the update option (by index) loads the firmware.
bool loadsFirmware(int updateOption);

// The firmware file is a regular file (or a link to one) that opens for reading; else the reason.
common::Expected<void> checkFirmwareReadable(const QString &path);

} // namespace update
