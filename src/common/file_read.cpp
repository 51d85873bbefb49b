/*
 * Reads a file only when it is a regular file within a size cap, and names what a path is when it
 * is not. readRegularFile checks existence, kind and size through QFileInfo before opening. It
 * then reads at most one byte past the cap, so a file that grew past the cap after the check is
 * still refused. kindOfStatus supplies the words for folders and, on Unix, for pipes, devices and
 * sockets. Failures come back as Expected with a reason that can be shown to the user.
 */
#include "common/file_read.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace common {

namespace {

// Folders are told apart on every platform. On Unix, stat follows links and sorts out pipes,
// devices and sockets. Anything else, or a failed stat, gives the generic words.
QString kindOfStatus(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("a folder");
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::stat(QFile::encodeName(info.filePath()).constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode))
            return QStringLiteral("a named pipe");
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return QStringLiteral("a device");
        if (S_ISSOCK(status.st_mode))
            return QStringLiteral("a socket");
    }
#endif
    return QStringLiteral("not a regular file");
}

QString notRegular(const QString &kind)
{
    return QStringLiteral("It is %1, not a regular file").arg(kind);
}

} // namespace

QString systemReason(int errorNumber)
{
    // A zero errno gets a fixed sentence instead of the library's text.
    if (errorNumber == 0)
        return QStringLiteral("The system gave no reason");
    return qt_error_string(errorNumber);
}

QString specialFileKind(const QString &path)
{
    const QFileInfo info(path);
    // Checked before exists, so a link whose target is gone is still named a symbolic link.
    if (info.isSymLink())
        return QStringLiteral("a symbolic link");
    if (!info.exists() || info.isFile())
        return QString();
    return kindOfStatus(info);
}

Expected<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(systemReason(ENOENT));
    if (!info.isFile()) {
        const QString kind = kindOfStatus(info);
        // kindOfStatus's fallback already says "not a regular file", so it is not wrapped again
        // into "not a regular file, not a regular file".
        return fail(kind.startsWith(QLatin1String("not")) ? QStringLiteral("It is not a regular file")
                                                          : notRegular(kind));
    }
    if (info.size() > maxBytes)
        return fail(QStringLiteral("%1 is %2 bytes, more than the %3 bytes it may have")
                        .arg(info.fileName())
                        .arg(info.size())
                        .arg(maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // The file may grow between the look and the read: take no more than one byte over the limit.
    QByteArray content = file.read(qMin(info.size(), maxBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (content.size() > maxBytes)
        return fail(
            QStringLiteral("%1 is more than the %2 bytes it may have").arg(info.fileName()).arg(maxBytes));
    return content;
}

} // namespace common
