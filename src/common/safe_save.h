#pragma once

#include <QByteArray>
#include <QString>

namespace common {

// Writes the whole file through a temporary that replaces the target only when every byte is written,
// so a failed save never leaves a half-written file. On failure returns false and sets the reason.
bool saveFileSafely(const QString &path, const QByteArray &content, QString *errorString = nullptr);

} // namespace common
