#include "update/firmware_check.h"

#include "common/file_read.h"
#include "update/handoff_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace update {

bool loadsFirmware(int updateOption)
{
    return updateOption == int(UpdateOption::FirmwareAndConfiguration) ||
           updateOption == int(UpdateOption::Firmware);
}

common::Expected<void> checkFirmwareReadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return common::fail(common::systemReason(ENOENT));
    if (!info.isFile()) {
        const QString kind = common::specialFileKind(path);
        return common::fail(kind.isEmpty() ? common::systemReason(EISDIR) : kind);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return common::fail(file.errorString());
    return {};
}

} // namespace update
