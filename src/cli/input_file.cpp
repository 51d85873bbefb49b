#include "cli/input_file.h"

#include "common/file_read.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

std::optional<QString> unusableFile(const QString &path, qint64 maxBytes)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const common::Expected<QByteArray> content = common::readRegularFile(path, maxBytes);
    if (content)
        return std::nullopt;
    return content.error();
}

std::optional<QByteArray> readInputFile(const QString &path, qint64 maxBytes, Streams io)
{
    common::Expected<QByteArray> content = common::readRegularFile(path, maxBytes);
    if (!content) {
        io.err << QStringLiteral("Cannot read %1: %2\n").arg(QDir::toNativeSeparators(path), content.error());
        return std::nullopt;
    }
    return std::move(content).value();
}

} // namespace cli
