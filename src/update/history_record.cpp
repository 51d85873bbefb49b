#include "update/history_record.h"

#include "common/file_read.h"
#include "common/xml_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace update::history {

namespace {

// Files.xml lists a few files; anything far larger is not ours.
constexpr qint64 kRecordFileCap = qint64(64) * 1024;

QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A recorded path names a file inside the entry, never the record itself or anything outside.
bool isRecordablePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':') ||
        path == QLatin1String(kRecordFile))
        return false;
    const QStringList parts = path.split(u'/');
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString &part) { return part.isEmpty() || part == u"." || part == u".."; });
}

// Every file of the entry but the record, relative to it; a link counts as a file, a folder does not.
QStringList historyRecordFilesNow(const QString &entryDir)
{
    QStringList files;
    const QDir entry(entryDir);
    QDirIterator it(entryDir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink())
            continue;
        const QString relative = entry.relativeFilePath(info.filePath());
        if (relative != QLatin1String(kRecordFile))
            files << relative;
    }
    return files;
}

// Whether the file at path still holds what was recorded: a regular file of the same size and sum.
bool historyRecordMatches(const QString &path, const RecordedFile &recorded)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != recorded.size)
        return false;
    const common::Expected<QByteArray> bytes = common::readRegularFile(path, recorded.size);
    return bytes && sha256Hex(*bytes) == recorded.sha256;
}

common::Expected<QList<RecordedFile>> readHistoryRecord(const QString &entryDir)
{
    const QString path = entryDir + u'/' + QLatin1String(kRecordFile);
    const common::Expected<QByteArray> bytes = common::readRegularFile(path, kRecordFileCap);
    if (!bytes)
        return common::fail(bytes.error());
    return parseRecord(*bytes);
}

Verification unreadableRecord(const QString &reason)
{
    Verification verification;
    verification.state = Verification::State::Unreadable;
    verification.reason = reason;
    return verification;
}

} // namespace

QList<RecordedFile> recordOf(const QList<std::pair<QString, QByteArray>> &files)
{
    QList<RecordedFile> record;
    for (const auto &[path, bytes] : files)
        record.append({path, bytes.size(), sha256Hex(bytes)});
    return record;
}

QByteArray recordXml(const QList<RecordedFile> &record)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Files");
    for (const RecordedFile &file : record) {
        pugi::xml_node node = root.append_child("File");
        node.append_attribute("Path").set_value(common::toXmlString(file.path).c_str());
        node.append_attribute("Size").set_value(QString::number(file.size).toStdString().c_str());
        node.append_attribute("SHA256").set_value(file.sha256.constData());
    }
    return common::serializeXml(doc);
}

common::Expected<QList<RecordedFile>> parseRecord(const QByteArray &xml)
{
    pugi::xml_document doc;
    if (const common::Expected<void> loaded = common::loadXmlText(doc, xml); !loaded)
        return common::fail(loaded.error());
    QList<RecordedFile> record;
    QSet<QString> paths;
    for (const pugi::xml_node node : common::documentRoot(doc).children("File")) {
        RecordedFile file;
        file.path = common::attributeText(node, "Path").value_or(QString());
        bool sizeOk = false;
        file.size = common::attributeText(node, "Size").value_or(QString()).toLongLong(&sizeOk);
        file.sha256 = common::attributeText(node, "SHA256").value_or(QString()).toLatin1();
        if (!isRecordablePath(file.path) || paths.contains(file.path))
            return common::fail(
                QStringLiteral("It names a file that is not one of the entry's: \"%1\"").arg(file.path));
        if (!sizeOk || file.size < 0 || file.sha256.size() != 64)
            return common::fail(QStringLiteral("The size or SHA-256 of \"%1\" is malformed").arg(file.path));
        paths.insert(file.path);
        record.append(file);
    }
    return record;
}

common::Expected<void> extendRecord(const QString &entryDir, const QString &relativePath,
                                    const QByteArray &bytes, const common::SaveDevice &device)
{
    const QString path = entryDir + u'/' + QLatin1String(kRecordFile);
    if (!QFileInfo::exists(path))
        return {};
    const common::Expected<QList<RecordedFile>> read = readHistoryRecord(entryDir);
    if (!read)
        return common::fail(path + u'\n' + read.error());
    QList<RecordedFile> record = *read;
    const bool recorded = std::any_of(record.begin(), record.end(),
                                      [&](const RecordedFile &file) { return file.path == relativePath; });
    if (recorded)
        return {};
    record.append(recordOf({{relativePath, bytes}}));
    if (const common::Expected<void> saved = common::saveFileSafely(path, recordXml(record), device); !saved)
        return common::fail(path + u'\n' + saved.error());
    return {};
}

Verification verifyEntry(const QString &entryDir, bool recordWritten)
{
    const QString path = entryDir + u'/' + QLatin1String(kRecordFile);
    const QFileInfo recordInfo(path);
    if (!recordInfo.exists() && !recordInfo.isSymLink()) {
        Verification verification;
        if (recordWritten) {
            verification.state = Verification::State::Changed;
            verification.removed << QLatin1String(kRecordFile);
        }
        return verification;
    }
    const common::Expected<QList<RecordedFile>> record = readHistoryRecord(entryDir);
    if (!record)
        return unreadableRecord(record.error());
    Verification verification;
    QStringList now = historyRecordFilesNow(entryDir);
    for (const RecordedFile &file : *record) {
        const QString filePath = entryDir + u'/' + file.path;
        if (!now.removeOne(file.path))
            verification.removed << file.path;
        else if (!historyRecordMatches(filePath, file))
            verification.changed << file.path;
    }
    verification.added = now;
    verification.added.sort();
    const bool any =
        !verification.changed.isEmpty() || !verification.added.isEmpty() || !verification.removed.isEmpty();
    verification.state = any ? Verification::State::Changed : Verification::State::Unchanged;
    return verification;
}

} // namespace update::history
