/*
 * Records, lists, compares, restores and deletes the load folders kept under a configuration's
 * history folder. Writing goes from recordLoad or restoreLoad through loadHistoryCurrentFiles,
 * which reads every file first, to writeLoadHistoryEntry, which builds the description and the
 * record of sums, makes a uniquely stamped folder, saves each file and removes the folder again if
 * a save fails. Reading goes from listLoads through readEntry for each subfolder, then sorts by
 * the folder names; standingOf walks that oldest-first list. recordResult adds Result.xml once to
 * an existing load and then extends its record.
 */
#include "update/load_history.h"

#include "common/file_read.h"
#include "common/program_info.h"
#include "common/xml_file.h"
#include "update/history_record.h"
#include "update/updater_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace update::history {

namespace {

// A description or a result is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kLoadHistoryNoteCap = qint64(64) * 1024;

// The size cap a file is read with, chosen by its relative path: "bin/bank2.bin" gets the bank
// cap, "Load.xml" and "Result.xml" get 64 KiB, and anything else, such as "ParGen.xml" or the
// hand-off file, gets the XML cap.
qint64 loadHistoryCapOf(const QString &relativePath)
{
    if (relativePath.startsWith(QLatin1String("bin/")))
        return common::kBankFileCap;
    if (relativePath == QLatin1String(kDescriptionFile) || relativePath == QLatin1String(kResultFile))
        return kLoadHistoryNoteCap;
    return common::kXmlFileCap;
}

// Uses hyphens instead of colons in the time, so a UTC time of 10:42:05 gives "...T10-42-05Z", a
// name without colons, which Windows does not accept in file names. The fixed width makes names
// sort in time order as strings.
QString loadHistoryStamp(const QDateTime &utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss")) + u'Z';
}

// Makes history/<stamp>Z, or <stamp>Z-2, -3 ... when a load of the same second has it already.
std::variant<QString, WriteFailure> makeLoadHistoryFolder(const QString &confDir, const QDateTime &utc)
{
    const QString base = historyDir(confDir);
    if (!QDir().mkpath(base))
        return WriteFailure{base, QStringLiteral("The folder cannot be created")};
    const QString stamp = loadHistoryStamp(utc);
    QDir historyFolder(base);
    // mkdir fails both when the name is taken and on a real error; exists() tells them apart. So
    // the first try is the bare stamp, then "<stamp>-2", "-3" and so on, and an existing entry is
    // never reused. After 9999 taken names it gives up.
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? stamp : stamp + QStringLiteral("-%1").arg(n);
        if (historyFolder.mkdir(name))
            return historyFolder.filePath(name);
        if (!historyFolder.exists(name))
            return WriteFailure{historyFolder.filePath(name), QStringLiteral("The folder cannot be created")};
    }
    return WriteFailure{historyFolder.filePath(stamp), QStringLiteral("Too many loads in one second")};
}

// The current configuration's files as a load holds them; an absent file is left out.
std::variant<Contents, WriteFailure> loadHistoryCurrentFiles(const QString &confDir, bool withBanks)
{
    // Files are read in the order of kConfigurationFiles, and one present file that cannot be read
    // fails the whole call, so nothing partial is returned.
    Contents contents;
    for (const char *relative : kConfigurationFiles) {
        const QString name = QString::fromLatin1(relative);
        if (!withBanks && name.startsWith(QLatin1String("bin/")))
            continue;
        const QString path = confDir + u'/' + name;
        if (!QFileInfo::exists(path))
            continue;
        common::Expected<QByteArray> bytes = common::readRegularFile(path, loadHistoryCapOf(name));
        if (!bytes)
            return WriteFailure{path, bytes.error()};
        contents.files.append({name, std::move(bytes).value()});
    }
    return contents;
}

// Saves in the list's order and stops at the first failure, leaving the files saved so far;
// writeLoadHistoryEntry removes the folder in that case. The parent folder is made for each file,
// so "bin/bank1.bin" gets loadDir/bin.
std::optional<WriteFailure> writeLoadHistoryFiles(const QString &loadDir, const Contents &contents,
                                                  const common::SaveDevice &device)
{
    for (const auto &[relative, bytes] : contents.files) {
        const QString path = loadDir + u'/' + relative;
        if (!QDir().mkpath(QFileInfo(path).path()))
            return WriteFailure{QFileInfo(path).path(), QStringLiteral("The folder cannot be created")};
        if (common::Expected<void> saved = common::saveFileSafely(path, bytes, device); !saved)
            return WriteFailure{path, saved.error()};
    }
    return std::nullopt;
}

// The element's text is converted with common::toXmlString before pugixml stores it.
void addLoadHistoryText(pugi::xml_node parent, const char *name, const QString &text)
{
    parent.append_child(name).text().set(common::toXmlString(text).c_str());
}

// Restored_From is written only when non-empty, and Files_Record only when filesRecorded is set;
// parseLoadHistoryDescription sets filesRecorded back from the mere presence of that element.
QByteArray loadHistoryDescriptionXml(const Description &description)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Load");
    addLoadHistoryText(root, "Kind",
                       description.kind == Kind::Load ? QStringLiteral("load") : QStringLiteral("kept"));
    addLoadHistoryText(root, "Device_Address", description.deviceAddress);
    addLoadHistoryText(root, "Update_Option", QString::number(description.updateOption));
    addLoadHistoryText(root, "Read_Back", description.readBack ? QStringLiteral("1") : QStringLiteral("0"));
    addLoadHistoryText(root, "Program_Version", description.programVersion);
    addLoadHistoryText(root, "UTC", description.utc.toUTC().toString(Qt::ISODate));
    addLoadHistoryText(root, "Local", description.local);
    addLoadHistoryText(root, "Note", description.note);
    if (!description.restoredFrom.isEmpty())
        addLoadHistoryText(root, "Restored_From", description.restoredFrom);
    if (description.filesRecorded)
        addLoadHistoryText(root, "Files_Record", QLatin1String(kRecordFile));
    return common::serializeXml(doc);
}

// Writes a new entry of the history at the given time: the files, the record of their sums, then the
// description, last, since a folder without one is no entry. A failure removes the folder again.
std::variant<QString, WriteFailure> writeLoadHistoryEntry(const QString &confDir, Contents contents,
                                                          Description description, const QDateTime &utc,
                                                          const common::SaveDevice &device)
{
    // These four fields are always overwritten here, whatever the caller put in them, so every
    // entry carries this program's version and the time it was written at.
    description.programVersion = program::kSwVersion;
    description.utc = utc.toUTC();
    description.local = utc.toLocalTime().toString(Qt::ISODate);
    description.filesRecorded = true;
    const QByteArray descriptionXml = loadHistoryDescriptionXml(description);
    // The record covers the configuration files, the hand-off and the description's bytes, but not
    // the record itself. It is appended before the description, and writeLoadHistoryFiles saves in
    // list order, so Load.xml is written last.
    const QByteArray record = recordXml(recordOf(contents.files) +
                                        recordOf({{QString::fromLatin1(kDescriptionFile), descriptionXml}}));
    contents.files.append({QString::fromLatin1(kRecordFile), record});
    contents.files.append({QString::fromLatin1(kDescriptionFile), descriptionXml});
    // The folder is made only after every byte is prepared, so a failure in building the XML
    // leaves no folder.
    std::variant<QString, WriteFailure> folder = makeLoadHistoryFolder(confDir, utc);
    if (auto *failure = std::get_if<WriteFailure>(&folder))
        return *failure;
    const QString entryDir = std::get<QString>(folder);
    if (std::optional<WriteFailure> failure = writeLoadHistoryFiles(entryDir, contents, device)) {
        // A partly written folder would be listed as an entry by listLoads, so it is removed
        // before the failure is returned.
        QDir(entryDir).removeRecursively();
        return *failure;
    }
    return entryDir;
}

// Kind, UTC and Update_Option must be valid, with the option between -1 and 2; any other element
// that is absent becomes empty. Read_Back is false only when its text is exactly "0", so an absent
// element reads as true.
common::Expected<Description> parseLoadHistoryDescription(const QByteArray &bytes)
{
    pugi::xml_document doc;
    if (const common::Expected<void> loaded = common::loadXmlText(doc, bytes); !loaded)
        return common::fail(loaded.error());
    const pugi::xml_node root = common::documentRoot(doc);
    Description description;
    const QString kind = common::childElementText(root, "Kind").value_or(QString());
    if (kind != QLatin1String("load") && kind != QLatin1String("kept"))
        return common::fail(QStringLiteral("Kind is neither \"load\" nor \"kept\""));
    description.kind = kind == QLatin1String("load") ? Kind::Load : Kind::Kept;
    description.utc =
        QDateTime::fromString(common::childElementText(root, "UTC").value_or(QString()), Qt::ISODate);
    if (!description.utc.isValid())
        return common::fail(QStringLiteral("UTC holds no date and time"));
    bool optionOk = false;
    description.updateOption =
        common::childElementText(root, "Update_Option").value_or(QString()).toInt(&optionOk);
    if (!optionOk || description.updateOption < -1 || description.updateOption > 2)
        return common::fail(QStringLiteral("Update_Option is not -1, 0, 1 or 2"));
    description.deviceAddress = common::childElementText(root, "Device_Address").value_or(QString());
    description.readBack = common::childElementText(root, "Read_Back") != QStringLiteral("0");
    description.programVersion = common::childElementText(root, "Program_Version").value_or(QString());
    description.local = common::childElementText(root, "Local").value_or(QString());
    description.note = common::childElementText(root, "Note").value_or(QString());
    description.restoredFrom = common::childElementText(root, "Restored_From").value_or(QString());
    description.filesRecorded = common::childElementText(root, "Files_Record").has_value();
    return description;
}

// A result file that is absent, unreadable or not XML gives nothing, just as a load without a
// result does.
std::optional<Result> readLoadHistoryResult(const QString &loadDir)
{
    const QString path = loadDir + u'/' + QLatin1String(kResultFile);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const common::Expected<QByteArray> bytes = common::readRegularFile(path, kLoadHistoryNoteCap);
    pugi::xml_document doc;
    if (!bytes || !common::loadXmlText(doc, *bytes))
        return std::nullopt;
    const pugi::xml_node root = common::documentRoot(doc);
    Result result;
    result.outcome = common::childElementText(root, "Outcome").value_or(QString());
    bool statusRead = false;
    // When Exit_Status is absent or not a number, toInt gives 0; without the renaming below, an
    // "ended" result would then count as done in outcomeOf, while "ended, status unreadable"
    // counts as unknown.
    result.exitStatus = common::childElementText(root, "Exit_Status").value_or(QString()).toInt(&statusRead);
    // An end without a readable status confirms nothing.
    if (!statusRead && result.outcome == QLatin1String("ended"))
        result.outcome = QStringLiteral("ended, status unreadable");
    result.detail = common::childElementText(root, "Detail").value_or(QString());
    return result;
}

// Collapses every run of whitespace, line breaks included, to one space and trims both ends: "a\n
// b " becomes "a b".
QString loadHistoryOneLine(const QString &text)
{
    return text.simplified();
}

// Folders sort by their stamp, then by the number a second load of the same second got.
bool loadHistoryEarlier(const Entry &a, const Entry &b)
{
    // "<stamp>Z-3" splits into the stamp through Z and 3; a bare "<stamp>Z" gives an empty rest,
    // which toInt reads as 0, so it sorts before its "-2". A name without Z splits into an empty
    // prefix and sorts first.
    const auto split = [](const QString &name) {
        const auto z = name.indexOf(u'Z');
        return std::pair(name.left(z + 1), name.mid(z + 2).toInt());
    };
    return split(a.name) < split(b.name);
}

} // namespace

// A linear search that returns the first entry with the name; the pointer points into files and
// holds only while the list is not changed.
const QByteArray *Contents::file(const QString &relativePath) const
{
    for (const auto &[name, bytes] : files) {
        if (name == relativePath)
            return &bytes;
    }
    return nullptr;
}

QString historyDir(const QString &confDir)
{
    return confDir + u'/' + QLatin1String(kHistoryFolder);
}

// Options 0 and 2 load the banks; 1, and -1 for kept files, do not.
bool loadsConfiguration(int updateOption)
{
    return updateOption == 0 || updateOption == 2;
}

// The description must be a regular file; a folder of that name does not count.
bool isLoadFolder(const QString &dir)
{
    return QFileInfo(dir + u'/' + QLatin1String(kDescriptionFile)).isFile();
}

// Banks are read only when the option loads the configuration, so a firmware-only load records
// none. The hand-off follows the configuration files, and the note is flattened to one line; the
// kind stays Load by default.
std::variant<QString, WriteFailure> recordLoad(const QString &confDir, const LoadRequest &request,
                                               const common::SaveDevice &device)
{
    // Everything is read before anything is written, so an unreadable file leaves no folder behind.
    std::variant<Contents, WriteFailure> files =
        loadHistoryCurrentFiles(confDir, loadsConfiguration(request.updateOption));
    if (auto *failure = std::get_if<WriteFailure>(&files))
        return *failure;
    Contents contents = std::get<Contents>(std::move(files));
    contents.files.append({QString::fromLatin1(kHandoffFile), request.handoff});
    Description description;
    description.deviceAddress = request.deviceAddress;
    description.updateOption = request.updateOption;
    description.readBack = request.readBack;
    description.note = loadHistoryOneLine(request.note);
    return writeLoadHistoryEntry(confDir, std::move(contents), description, request.utc, device);
}

// A run still running leaves exit status 0 and no detail. For an ended run the detail is set only
// when the verdict is present and holds a value; otherwise it stays empty.
Result resultOf(const UpdaterRun &run)
{
    Result result;
    switch (run.run.outcome) {
    case program_starter::Outcome::NotStarted:
        result.outcome = QStringLiteral("not started");
        result.detail = run.run.reason;
        break;
    case program_starter::Outcome::StillRunning:
        result.outcome = QStringLiteral("still running");
        break;
    case program_starter::Outcome::Ended:
        result.outcome = run.run.crashed ? QStringLiteral("crashed") : QStringLiteral("ended");
        result.exitStatus = run.run.exitCode;
        if (run.verdict && run.verdict->has_value())
            result.detail = **run.verdict;
        break;
    }
    return result;
}

// An "ended" result with status 3 is Failed, with status 0 Done; "still running" and "ended,
// status unreadable" fall through to Unknown.
Outcome outcomeOf(const std::optional<Result> &result)
{
    if (!result)
        return Outcome::Unknown;
    if (result->outcome == QLatin1String("ended"))
        return result->exitStatus == 0 ? Outcome::Done : Outcome::Failed;
    if (result->outcome == QLatin1String("crashed") || result->outcome == QLatin1String("not started"))
        return Outcome::Failed;
    return Outcome::Unknown;
}

// Refuses when Result.xml exists, so a result is written at most once. The result is saved before
// the record is extended, so the record lists only a file already on disk.
common::Expected<void> recordResult(const QString &loadDir, const UpdaterRun &run,
                                    const common::SaveDevice &device)
{
    const QString path = loadDir + u'/' + QLatin1String(kResultFile);
    if (QFileInfo::exists(path))
        return common::fail(QStringLiteral("The load has its result already"));
    const Result result = resultOf(run);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Result");
    addLoadHistoryText(root, "Outcome", result.outcome);
    addLoadHistoryText(root, "Exit_Status", QString::number(result.exitStatus));
    addLoadHistoryText(root, "Detail", result.detail);
    const QByteArray bytes = common::serializeXml(doc);
    if (common::Expected<void> saved = common::saveFileSafely(path, bytes, device); !saved)
        return saved;
    return extendRecord(loadDir, QString::fromLatin1(kResultFile), bytes, device);
}

// A description that cannot be read or parsed becomes an error holding its path, a line break and
// the reason; the result is read regardless.
Entry readEntry(const QString &loadDir)
{
    Entry entry;
    const QFileInfo info(loadDir);
    entry.name = info.fileName();
    entry.path = info.filePath();
    const QString descriptionPath = entry.path + u'/' + QLatin1String(kDescriptionFile);
    if (const common::Expected<QByteArray> bytes =
            common::readRegularFile(descriptionPath, kLoadHistoryNoteCap);
        !bytes)
        entry.description = common::fail(descriptionPath + u'\n' + bytes.error());
    else if (common::Expected<Description> parsed = parseLoadHistoryDescription(*bytes); !parsed)
        entry.description = common::fail(descriptionPath + u'\n' + parsed.error());
    else
        entry.description = std::move(parsed);
    entry.result = readLoadHistoryResult(entry.path);
    return entry;
}

// Every subfolder that is not a symbolic link is listed, also one without Load.xml, which then
// shows the read error.
QList<Entry> listLoads(const QString &confDir)
{
    QList<Entry> entries;
    const QDir historyFolder(historyDir(confDir));
    if (!historyFolder.exists())
        return entries;
    for (const QFileInfo &info :
         historyFolder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        entries.append(readEntry(info.filePath()));
    std::sort(entries.begin(), entries.end(), loadHistoryEarlier);
    return entries;
}

// Expects the oldest-first order of listLoads, since later entries overwrite earlier ones. Kept
// entries and unreadable descriptions are skipped. latestUnsuccessful is reset at each load, so it
// ends as the newest load's state: loads done, failed, done leave it empty. A done firmware-only
// load clears it but leaves lastSuccessful as it was.
Standing standingOf(const QList<Entry> &entries)
{
    Standing standing;
    for (const Entry &entry : entries) {
        if (!entry.description || entry.description->kind != Kind::Load)
            continue;
        const bool done = outcomeOf(entry.result) == Outcome::Done;
        const bool configuration = loadsConfiguration(entry.description->updateOption);
        standing.latestUnsuccessful = done ? std::nullopt : std::optional<Entry>(entry);
        if (configuration && done)
            standing.lastSuccessful = entry;
        else if (configuration)
            standing.unsuccessfulConfigurationLoads.append(entry);
    }
    return standing;
}

Standing standingOf(const QString &confDir)
{
    return standingOf(listLoads(confDir));
}

std::optional<Entry> lastSuccessfulLoad(const QString &confDir)
{
    return standingOf(confDir).lastSuccessful;
}

// Reads the configuration files and the hand-off; absent ones are left out, and an unreadable one
// fails with its path before the reason.
common::Expected<Contents> readLoad(const QString &loadDir)
{
    Contents contents;
    QStringList names;
    for (const char *relative : kConfigurationFiles)
        names << QString::fromLatin1(relative);
    names << QString::fromLatin1(kHandoffFile);
    for (const QString &name : names) {
        const QString path = loadDir + u'/' + name;
        if (!QFileInfo::exists(path))
            continue;
        common::Expected<QByteArray> bytes = common::readRegularFile(path, loadHistoryCapOf(name));
        if (!bytes)
            return common::fail(path + u'\n' + bytes.error());
        contents.files.append({name, std::move(bytes).value()});
    }
    return contents;
}

// Only the first kProjectFileCount names, the three project files, are compared, and the current
// files are read without banks. A file present on one side only differs; so does one whose bytes
// differ.
common::Expected<QStringList> changedFiles(const QString &confDir, const QString &loadDir)
{
    const common::Expected<Contents> load = readLoad(loadDir);
    if (!load)
        return common::fail(load.error());
    const std::variant<Contents, WriteFailure> current = loadHistoryCurrentFiles(confDir, false);
    if (const auto *failure = std::get_if<WriteFailure>(&current))
        return common::fail(failure->file + u'\n' + failure->reason);
    const auto &now = std::get<Contents>(current);
    QStringList changed;
    for (int i = 0; i < kProjectFileCount; ++i) {
        const QString name = QString::fromLatin1(kConfigurationFiles[i]);
        const QByteArray *a = now.file(name);
        const QByteArray *b = load->file(name);
        if ((a == nullptr) != (b == nullptr) || (a && *a != *b))
            changed << name;
    }
    return changed;
}

// The load is read before the kept entry is written, so an unreadable load leaves the
// configuration and the history unchanged. The kept entry always holds the current banks, whatever
// the load has.
std::variant<QString, WriteFailure> restoreLoad(const QString &confDir, const QString &loadDir,
                                                const QDateTime &utc, const common::SaveDevice &device)
{
    const common::Expected<Contents> load = readLoad(loadDir);
    if (!load)
        return WriteFailure{loadDir, load.error()};
    std::variant<Contents, WriteFailure> current = loadHistoryCurrentFiles(confDir, true);
    if (auto *failure = std::get_if<WriteFailure>(&current))
        return *failure;
    Description description;
    description.kind = Kind::Kept;
    description.restoredFrom = QFileInfo(loadDir).fileName();
    std::variant<QString, WriteFailure> kept =
        writeLoadHistoryEntry(confDir, std::get<Contents>(std::move(current)), description, utc, device);
    if (auto *failure = std::get_if<WriteFailure>(&kept))
        return *failure;
    const QString keptDir = std::get<QString>(kept);

    // The current files are safe in keptDir: now the load's become the current ones.
    const bool loadHasBanks = load->file(QStringLiteral("bin/bank1.bin")) != nullptr;
    for (const char *relative : kConfigurationFiles) {
        const QString name = QString::fromLatin1(relative);
        if (name.startsWith(QLatin1String("bin/")) && !loadHasBanks)
            continue;
        const QString path = confDir + u'/' + name;
        if (const QByteArray *bytes = load->file(name)) {
            QDir().mkpath(QFileInfo(path).path());
            // A failure returns at that file, with the files before it already replaced; the kept
            // entry is not removed in either case.
            if (const common::Expected<void> saved = common::saveFileSafely(path, *bytes, device); !saved)
                return WriteFailure{path, saved.error()};
        } else if (QFileInfo::exists(path) && !QFile::remove(path)) {
            return WriteFailure{path, QStringLiteral("The file cannot be removed")};
        }
    }
    return keptDir;
}

// Sums the sizes of regular files, hidden ones included, in every subfolder; symbolic links are
// not counted.
qint64 historySize(const QString &confDir)
{
    qint64 total = 0;
    QDirIterator it(historyDir(confDir), QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

common::Expected<void> deleteLoad(const QString &confDir, const QString &loadDir)
{
    // Only a folder directly inside this configuration's history is removed.
    const QFileInfo info(loadDir);
    // Symbolic links are rejected, and the folder's parent must resolve to the same canonical path
    // as the history folder, so a path such as "history/../ParGen.xml" or a folder deeper inside a
    // load is refused.
    if (info.isSymLink() || !info.isDir() ||
        QFileInfo(info.path()).canonicalFilePath() != QFileInfo(historyDir(confDir)).canonicalFilePath())
        return common::fail(QStringLiteral("It is not a load of this configuration"));
    if (!QDir(loadDir).removeRecursively())
        return common::fail(QStringLiteral("The folder cannot be removed completely"));
    return {};
}

} // namespace update::history
