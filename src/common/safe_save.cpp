#include "common/safe_save.h"

#include <QFileInfo>
#include <QSaveFile>

namespace common {

namespace {

// A file without any write permission is read-only to the user, even for an account that could
// replace it anyway; the save must not silently override that choice.
bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

} // namespace

bool saveFileSafely(const QString &path, const QByteArray &content, QString *errorString)
{
    if (isReadOnlyFile(path)) {
        if (errorString)
            *errorString = QStringLiteral("The file is read-only");
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    if (errorString)
        *errorString = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace common
