#pragma once

#include "common/expected.h"

#include <QString>

struct Workspace;

// Morvex.xml beside the program: the last configuration, the last device address, the language and
// the four flags.
namespace settings_file {

QString path(const Workspace &workspace);

struct ReadResult
{
    // Set when the file exists but is not well-formed XML; every value then takes its default and the
    // unreadable file has been kept beside it as Morvex.xml.bad.
    QString unreadableReason;
};

// Reads Morvex.xml into the Workspace; every value missing or unreadable takes its default.
ReadResult read(Workspace &workspace);

// Writes the Workspace's values to Morvex.xml through a safe save.
common::Expected<void> Save_Setting(const Workspace &workspace);

} // namespace settings_file
