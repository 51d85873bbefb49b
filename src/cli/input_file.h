#pragma once

#include "cli/command.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cli {

// Why the file at path cannot be used at all (not a regular file, too large, unreadable); nothing
// when it is missing or readable. The readers themselves treat a missing file as defaults.
std::optional<QString> unusableFile(const QString &path, qint64 maxBytes);

// Reads a file named on the command line; on failure prints the reason to err and returns nothing.
std::optional<QByteArray> readInputFile(const QString &path, qint64 maxBytes, Streams io);

} // namespace cli
