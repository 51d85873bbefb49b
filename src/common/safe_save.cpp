#include "common/safe_save.h"

#include "common/file_read.h"
#include "common/replacement_file.h"

#include <QFileInfo>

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

QString refusalToReplace(const QString &path)
{
    const QString kind = specialFileKind(path);
    if (kind.isEmpty())
        return QString();
    return QStringLiteral("It is %1, not a regular file; it is left as it is").arg(kind);
}

Expected<void> saveFileSafely(const QString &path, const QByteArray &content, const SaveDevice &device)
{
    // Replacing a link would write wherever it points, and replacing a pipe or a device would turn
    // it into a plain file; folders on the way may be links, the file itself may not.
    if (const QString refusal = refusalToReplace(path); !refusal.isEmpty())
        return fail(refusal);
    if (isReadOnlyFile(path))
        return fail(QStringLiteral("The file is read-only"));
    ReplacementFile file(path);
    if (Expected<void> opened = file.open(); !opened)
        return opened;
    if (Expected<void> written = device ? device(file, content) : file.write(content); !written)
        return written;
    return file.commit();
}

} // namespace common
