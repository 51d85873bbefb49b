#pragma once

#include "common/safe_save.h"

#include <QByteArray>
#include <QString>

namespace compiler {

struct WriteResult
{
    bool ok = true;
    QString file; // the file or folder that could not be written
    QString reason;
};

QString bank1Path(const QString &confDir);
QString bank2Path(const QString &confDir);

// Writes bin/bank1.bin and bin/bank2.bin into the configuration folder, creating bin when it is
// missing. Each file goes through a safe save, and when bank2.bin fails, bank1.bin gets its former
// content back (or goes away when it was new): the device must never receive two banks from
// different compiles.
WriteResult Write_Bank_Files(const QString &confDir, const QByteArray &bank1, const QByteArray &bank2,
                             const common::SaveDevice &device = {});

} // namespace compiler
