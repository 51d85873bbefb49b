#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include <QString>

struct Workspace;

// Morvex.xml beside the program: the last configuration, the last device address, the language and
// the four flags.
namespace settings_file {

QString path(const Workspace &workspace);

struct ReadResult
{
    // Set when the file exists but is not well-formed XML; every value then takes its default.
    QString unreadableReason;
};

// What becomes of an unreadable Morvex.xml: the program moves it aside to Morvex.xml.bad before its
// next write replaces it; a tool that only looks at the file leaves it where it is.
enum class Unreadable { MoveAside, Leave };

// Reads Morvex.xml into the Workspace; every value missing or unreadable takes its default.
ReadResult read(Workspace &workspace, Unreadable unreadable = Unreadable::MoveAside);

// Reads a settings file the user names, as read does but from file and leaving it as it is whatever it
// holds. A file that does not exist is unreadable too: it was asked for.
ReadResult readNamedFile(const QString &file, Workspace &workspace);

// Writes the Workspace's values to Morvex.xml through a safe save.
common::Expected<void> Save_Setting(const Workspace &workspace, const common::SaveDevice &device = {});

} // namespace settings_file
