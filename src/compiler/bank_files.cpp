#include "compiler/bank_files.h"

#include "common/file_read.h"
#include "common/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace compiler {

namespace {

const QString kBinFolder = QStringLiteral("bin");

WriteResult failed(const QString &file, const QString &reason)
{
    return {false, file, reason};
}

// A missing configuration folder is not recreated: only its bin sub-folder is.
common::Expected<void> makeBinFolder(const QString &confDir)
{
    const QDir conf(confDir);
    if (QFileInfo(conf.filePath(kBinFolder)).isDir())
        return {};
    if (!conf.exists())
        return common::fail(QStringLiteral("The configuration folder does not exist"));
    errno = 0;
    if (conf.mkdir(kBinFolder))
        return {};
    const int reason = errno;
    // Another compile of the same configuration may have made it a moment ago.
    if (QFileInfo(conf.filePath(kBinFolder)).isDir())
        return {};
    return common::fail(QStringLiteral("The folder cannot be created: %1").arg(common::systemReason(reason)));
}

// Both targets are looked at before either is written, so a refused second file leaves the first as
// it was.
std::optional<WriteResult> refusedTarget(const QString &path1, const QString &path2)
{
    for (const QString &path : {path1, path2}) {
        if (const QString refusal = common::refusalToReplace(path); !refusal.isEmpty())
            return failed(path, refusal);
    }
    return std::nullopt;
}

// Puts back what the file held before, or removes it when it did not exist.
void restore(const QString &path, const std::optional<QByteArray> &former)
{
    if (former)
        (void)common::saveFileSafely(path, *former); // best effort: the write that failed is reported
    else
        QFile::remove(path);
}

} // namespace

QString bank1Path(const QString &confDir)
{
    return confDir + QStringLiteral("/bin/bank1.bin");
}

QString bank2Path(const QString &confDir)
{
    return confDir + QStringLiteral("/bin/bank2.bin");
}

WriteResult Write_Bank_Files(const QString &confDir, const QByteArray &bank1, const QByteArray &bank2,
                             const common::SaveDevice &device)
{
    if (const common::Expected<void> made = makeBinFolder(confDir); !made)
        return failed(confDir + u'/' + kBinFolder, made.error());

    const QString path1 = bank1Path(confDir);
    const QString path2 = bank2Path(confDir);
    if (std::optional<WriteResult> refused = refusedTarget(path1, path2))
        return *refused;
    std::optional<QByteArray> former1;
    if (QFileInfo::exists(path1)) {
        common::Expected<QByteArray> read = common::readRegularFile(path1, common::kBankFileCap);
        if (!read)
            return failed(path1, read.error());
        former1 = std::move(read).value();
    }
    if (const common::Expected<void> saved = common::saveFileSafely(path1, bank1, device); !saved)
        return failed(path1, saved.error());
    if (const common::Expected<void> saved = common::saveFileSafely(path2, bank2, device); !saved) {
        restore(path1, former1);
        return failed(path2, saved.error());
    }
    return {};
}

} // namespace compiler
