#include "compiler/bank_files.h"

#include "common/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace compiler {

namespace {

const QString kBinFolder = QStringLiteral("bin");

WriteResult failed(const QString &file, const QString &reason)
{
    return {false, file, reason};
}

// A missing configuration folder is not recreated: only its bin sub-folder is.
bool makeBinFolder(const QString &confDir, QString *reason)
{
    const QDir conf(confDir);
    if (QFileInfo(conf.filePath(kBinFolder)).isDir())
        return true;
    if (!conf.exists()) {
        *reason = QStringLiteral("The configuration folder does not exist");
        return false;
    }
    if (!conf.mkdir(kBinFolder)) {
        *reason = QStringLiteral("The folder cannot be created");
        return false;
    }
    return true;
}

// Puts back what the file held before, or removes it when it did not exist.
void restore(const QString &path, const std::optional<QByteArray> &former)
{
    if (former)
        common::saveFileSafely(path, *former);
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

WriteResult Write_Bank_Files(const QString &confDir, const QByteArray &bank1, const QByteArray &bank2)
{
    QString reason;
    if (!makeBinFolder(confDir, &reason))
        return failed(confDir + u'/' + kBinFolder, reason);

    const QString path1 = bank1Path(confDir);
    const QString path2 = bank2Path(confDir);
    std::optional<QByteArray> former1;
    if (QFileInfo::exists(path1)) {
        QFile file(path1);
        if (!file.open(QIODevice::ReadOnly))
            return failed(path1, file.errorString());
        former1 = file.readAll();
    }
    if (!common::saveFileSafely(path1, bank1, &reason))
        return failed(path1, reason);
    if (!common::saveFileSafely(path2, bank2, &reason)) {
        restore(path1, former1);
        return failed(path2, reason);
    }
    return {};
}

} // namespace compiler
