#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The readers take file paths, so each fuzz input is written to a file in one private folder that
// lives as long as the fuzzing process.
namespace fuzz {

inline const QString &scratchDir()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

inline QString writeInput(const QString &name, const QByteArray &content)
{
    const QString path = scratchDir() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        abort();
    return path;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz
