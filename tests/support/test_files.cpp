/*
 * Whole-file reads and writes through QFile alone, with failure given as an empty array or false.
 */
#include "support/test_files.h"

#include <QFile>

namespace test_support {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncate drops any longer old content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() &&
           file.flush();
}

} // namespace test_support
