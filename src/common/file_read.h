#pragma once

#include "common/expected.h"

#include <QByteArray>
#include <QString>

namespace common {

// The most a reader takes in. Anything larger is not a file of ours, and reading it whole would let
// a stray or hostile file exhaust memory.
inline constexpr qint64 kBankFileCap = 524288;
inline constexpr qint64 kXmlFileCap = qint64(16) * 1024 * 1024;
inline constexpr qint64 kCsvFileCap = qint64(16) * 1024 * 1024;
inline constexpr qint64 kLanguageFileCap = qint64(16) * 1024 * 1024;
inline constexpr qint64 kFirmwareFileCap = qint64(64) * 1024 * 1024;

// The content of the regular file at path (a link to one is followed). Anything else (a folder, a
// named pipe, a device) is refused before it is opened, since opening a pipe waits for a writer and
// a device may never end; a file larger than maxBytes is refused before it is read.
Expected<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

// The operating system's words for the error number, as "No space left on device" (errno, saved right
// after the call that failed).
QString systemReason(int errorNumber);

// What the path is when it is not a regular file ("a folder", "a named pipe", "a device",
// "a symbolic link"), looked at without following a link; empty for a regular file or nothing at all.
QString specialFileKind(const QString &path);

} // namespace common
