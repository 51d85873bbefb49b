#pragma once

#include "common/expected.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace common {

// Writes the whole file through a temporary that replaces the target only when every byte is written,
// so a failed save never leaves a half-written file.
Expected<void> saveFileSafely(const QString &path, const QByteArray &content);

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
