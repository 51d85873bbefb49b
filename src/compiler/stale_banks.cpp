#include "compiler/stale_banks.h"

#include "common/file_read.h"
#include "common/project_paths.h"
#include "compiler/bank_files.h"
#include "compiler/compiler.h"

#include <QFileInfo>

namespace compiler {

QStringList staleBankFiles(const QString &confDir, QChar decimalSep)
{
    ProjectPaths paths;
    paths.Conf_Dir = confDir;
    paths.Set_Files();
    const QString bankPaths[] = {bank1Path(confDir), bank2Path(confDir)};
    if (!QFileInfo::exists(bankPaths[0]) && !QFileInfo::exists(bankPaths[1]))
        return {};
    Compiler compiler;
    const CompileResult now = compiler.Compile(ProjectFiles::of(paths), decimalSep);
    if (!now.ok())
        return {};
    const QByteArray compiled[] = {now.bank1, now.bank2};
    QStringList stale;
    for (int i = 0; i < 2; ++i) {
        if (!QFileInfo::exists(bankPaths[i]))
            continue;
        // A bank file that cannot be read is no copy of the compile either: the device would not get
        // what the project files say.
        const common::Expected<QByteArray> onDisk =
            common::readRegularFile(bankPaths[i], common::kBankFileCap);
        if (!onDisk || *onDisk != compiled[i])
            stale.append(QStringLiteral("bin/bank%1.bin").arg(i + 1));
    }
    return stale;
}

} // namespace compiler
