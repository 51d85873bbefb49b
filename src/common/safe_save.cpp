#include "common/safe_save.h"

#include "common/file_read.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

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

std::optional<WriteFault> &writeFault()
{
    static std::optional<WriteFault> fault;
    return fault;
}

// QFileDevice often says only "Unknown error" when the disk is full; the error number says why.
QString failureReason(const QFileDevice &file, int errorNumber)
{
    QString said = file.errorString();
    if (errorNumber != 0 && (said.isEmpty() || said == QLatin1String("Unknown error")))
        return systemReason(errorNumber);
    return said;
}

} // namespace

void setWriteFaultForTests(std::optional<WriteFault> fault)
{
    writeFault() = std::move(fault);
}

QString refusalToReplace(const QString &path)
{
    const QString kind = specialFileKind(path);
    if (kind.isEmpty())
        return QString();
    return QStringLiteral("It is %1, not a regular file; it is left as it is").arg(kind);
}

Expected<void> saveFileSafely(const QString &path, const QByteArray &content)
{
    // Replacing a link would write wherever it points, and replacing a pipe or a device would turn
    // it into a plain file; folders on the way may be links, the file itself may not.
    if (const QString refusal = refusalToReplace(path); !refusal.isEmpty())
        return fail(refusal);
    if (isReadOnlyFile(path))
        return fail(QStringLiteral("The file is read-only"));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(failureReason(file, errno));
    if (const std::optional<WriteFault> &fault = writeFault()) {
        file.write(content.left(fault->failAfterBytes));
        file.cancelWriting();
        return fail(fault->reason);
    }
    errno = 0;
    if (file.write(content) == content.size() && file.commit())
        return {};
    const QString reason = failureReason(file, errno);
    file.cancelWriting();
    return fail(reason);
}

} // namespace common
