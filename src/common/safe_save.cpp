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

std::optional<WriteFault> &writeFault()
{
    static std::optional<WriteFault> fault;
    return fault;
}

} // namespace

void setWriteFaultForTests(std::optional<WriteFault> fault)
{
    writeFault() = std::move(fault);
}

Expected<void> saveFileSafely(const QString &path, const QByteArray &content)
{
    if (isReadOnlyFile(path))
        return fail(QStringLiteral("The file is read-only"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (const std::optional<WriteFault> &fault = writeFault()) {
        file.write(content.left(fault->failAfterBytes));
        file.cancelWriting();
        return fail(fault->reason);
    }
    if (file.write(content) == content.size() && file.commit())
        return {};
    const QString reason = file.errorString();
    file.cancelWriting();
    return fail(reason);
}

} // namespace common
