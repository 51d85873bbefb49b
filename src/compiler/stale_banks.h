#pragma once

#include <QString>
#include <QStringList>

namespace compiler {

// The bank files of the configuration in confDir ("bin/bank1.bin", "bin/bank2.bin") that exist but
// no longer hold what its project files compile to now. Empty when they match, when there are none,
// and when the configuration does not compile (then nothing can be said); nothing is written.
QStringList staleBankFiles(const QString &confDir, QChar decimalSep);

} // namespace compiler
