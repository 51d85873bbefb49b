#pragma once

#include "common/expected.h"

#include <QString>
#include <QtGlobal>

// The program's modules: shared libraries beside the executables that hold what only some uses need
// (OpenSSL for the TLS assessment, Qt Network for the version check, Qt GUI for the report of
// cx5183-cli), so that a start loads none of them. A module is loaded at its first use and stays loaded
// until the program ends: what it made may live as long as that.
namespace common {

// "<folder>/<name>.dll" on Windows, "<folder>/<name>.so" elsewhere.
QString moduleFile(const QString &folder, const QString &name);

// The module of that name beside the running program (QCoreApplication::applicationDirPath).
QString programModuleFile(const QString &name);

// The module's entry function, or why the module or its entry cannot be had, naming the file.
Expected<QFunctionPointer> loadModuleEntry(const QString &file, const char *entry);

} // namespace common
