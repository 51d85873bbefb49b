#pragma once

#include "common/expected.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace common {

// Writes the whole file through a temporary that replaces the target only when every byte is known to
// be on the disk (ReplacementFile), so a failed save, a full disk included, never leaves a half-written
// or empty file: the old one stays byte for byte and the reason is the system's.
// The target path itself must be a regular file or nothing yet; folders on the way may be links.
Expected<void> saveFileSafely(const QString &path, const QByteArray &content);

// Why saveFileSafely would refuse to replace path (a link, a pipe, a device, a folder); empty when
// it would not.
QString refusalToReplace(const QString &path);

// A write that fails part-way, as on a full disk or a failing device: after failAfterBytes bytes the
// write stops with reason. Tests arm it to reach the failure paths whatever the account may write.
struct WriteFault
{
    qint64 failAfterBytes = 0;
    QString reason;
};

// Arms the fault for every following save; nothing disarms it.
void setWriteFaultForTests(std::optional<WriteFault> fault);

} // namespace common
