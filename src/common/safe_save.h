#pragma once

#include "common/expected.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace common {

class ReplacementFile;

// What writes the bytes of a save into its temporary. None writes them to the temporary file itself;
// tests pass one that fails part-way, as on a full disk or a failing device, whatever the account may
// write. It says why a write failed in the system's words.
using SaveDevice = std::function<Expected<void>(ReplacementFile &temporary, QByteArrayView bytes)>;

// Writes the whole file through a temporary that replaces the target only when every byte is known to
// be on the disk (ReplacementFile), so a failed save, a full disk included, never leaves a half-written
// or empty file: the old one stays byte for byte and the reason is the system's.
// The target path itself must be a regular file or nothing yet; folders on the way may be links.
Expected<void> saveFileSafely(const QString &path, const QByteArray &content, const SaveDevice &device = {});

// Why saveFileSafely would refuse to replace path (a link, a pipe, a device, a folder); empty when
// it would not.
QString refusalToReplace(const QString &path);

} // namespace common
