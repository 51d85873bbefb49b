#include "common/replacement_file.h"

#include "common/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace common {

namespace {

// A few names are tried in case one is taken; a stale temporary of an earlier crash is never reused.
constexpr int kNameAttempts = 16;

QString temporaryName(const QString &target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                   .arg(info.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

#ifdef Q_OS_WIN

HANDLE handleOf(qintptr handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

Failure lastFailure()
{
    return fail(systemReason(static_cast<int>(GetLastError())));
}

#else

Failure failureOf(int errorNumber)
{
    return fail(systemReason(errorNumber));
}

// The file and the folder entry that names it reach the disk separately; the rename is durable only
// once the folder is synced too.
Expected<void> syncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the account may write into but not read cannot be opened to be synced; the file in it
    // is on the disk already, and reporting the save as failed would be wrong.
    if (handle < 0 && (errno == EACCES || errno == EPERM))
        return {};
    if (handle < 0)
        return failureOf(errno);
    const int synced = ::fsync(handle);
    const int errorNumber = errno;
    ::close(handle);
    // Some file systems cannot sync a folder at all; there is nothing more to do on them.
    if (synced != 0 && errorNumber != EINVAL && errorNumber != ENOTSUP)
        return failureOf(errorNumber);
    return {};
}

#endif

} // namespace

ReplacementFile::ReplacementFile(QString target) : m_target(std::move(target)) {}

ReplacementFile::~ReplacementFile()
{
    discard();
}

#ifdef Q_OS_WIN

Expected<void> ReplacementFile::open()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_temporary = temporaryName(m_target);
        const HANDLE handle = CreateFileW(nativePath(m_temporary).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<qintptr>(handle);
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    const Failure failure = lastFailure();
    m_temporary.clear();
    return failure;
}

Expected<void> ReplacementFile::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(m_handle), data, chunk, &written, nullptr))
            return lastFailure();
        if (written == 0)
            return fail(systemReason(ERROR_DISK_FULL));
        data += written;
        left -= written;
    }
    return {};
}

Expected<void> ReplacementFile::commit()
{
    if (!FlushFileBuffers(handleOf(m_handle)))
        return lastFailure();
    CloseHandle(handleOf(m_handle));
    m_handle = -1;
    // Write-through returns only once the new name is on the disk.
    if (!MoveFileExW(nativePath(m_temporary).c_str(), nativePath(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastFailure();
    m_temporary.clear();
    return {};
}

void ReplacementFile::discard()
{
    if (m_handle != -1)
        CloseHandle(handleOf(m_handle));
    m_handle = -1;
    if (!m_temporary.isEmpty())
        DeleteFileW(nativePath(m_temporary).c_str());
    m_temporary.clear();
}

#else

Expected<void> ReplacementFile::open()
{
    int errorNumber = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_temporary = temporaryName(m_target);
        const int handle =
            ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            m_handle = handle;
            break;
        }
        errorNumber = errno;
        if (errorNumber != EEXIST)
            break;
    }
    if (m_handle < 0) {
        m_temporary.clear();
        return failureOf(errorNumber);
    }
    // The new file keeps what the user allowed on the old one.
    struct stat former = {};
    if (::stat(QFile::encodeName(m_target).constData(), &former) == 0 &&
        ::fchmod(static_cast<int>(m_handle), former.st_mode & 07777) != 0)
        return failureOf(errno);
    return {};
}

Expected<void> ReplacementFile::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(static_cast<int>(m_handle), data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failureOf(errno);
        // A write that takes nothing and names no error means no room is left.
        if (written == 0)
            return failureOf(ENOSPC);
        data += written;
        left -= written;
    }
    return {};
}

Expected<void> ReplacementFile::commit()
{
    // A file system may report a full disk only here, when it writes what it held back.
    if (::fsync(static_cast<int>(m_handle)) != 0)
        return failureOf(errno);
    const int closed = ::close(static_cast<int>(m_handle));
    m_handle = -1;
    if (closed != 0)
        return failureOf(errno);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return failureOf(errno);
    m_temporary.clear();
    return syncFolder(QFileInfo(m_target).absolutePath());
}

void ReplacementFile::discard()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
    m_handle = -1;
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

#endif

} // namespace common
