/*
 * Finds shared-library modules by file name and loads their entry points. moduleFile builds the
 * platform's file name and programModuleFile anchors it to the executable's folder.
 * loadModuleEntry loads the library and resolves one entry, returning a reason that names the file
 * on each failure.
 */
#include "common/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace common {

QString moduleFile(const QString &folder, const QString &name)
{
#ifdef Q_OS_WIN
    const QLatin1String suffix(".dll");
#else
    const QLatin1String suffix(".so");
#endif
    // cleanPath drops doubled separators: folder "/opt/app/" and name "ssl" give "/opt/app/ssl.so"
    // outside Windows.
    return QDir::cleanPath(folder + u'/' + name + suffix);
}

QString programModuleFile(const QString &name)
{
    return moduleFile(QCoreApplication::applicationDirPath(), name);
}

Expected<QFunctionPointer> loadModuleEntry(const QString &file, const char *entry)
{
    // The library's own error would name the last of the names it tried in the file's stead.
    if (!QFileInfo::exists(file))
        return fail(QStringLiteral("The module %1 is missing").arg(QDir::toNativeSeparators(file)));
    // QLibrary's destructor does not unload the library, so the resolved function stays usable
    // after this object goes.
    QLibrary library(file);
    if (!library.load())
        return fail(QStringLiteral("The module %1 cannot be loaded: %2")
                        .arg(QDir::toNativeSeparators(file), library.errorString()));
    // A library that loads but lacks the entry is reported as the wrong module.
    if (const QFunctionPointer function = library.resolve(entry))
        return function;
    return fail(QStringLiteral("The module %1 is not the one this program needs: %2")
                    .arg(QDir::toNativeSeparators(file), library.errorString()));
}

} // namespace common
