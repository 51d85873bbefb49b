#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace update {

struct UpdaterRun;

// The history of a configuration: one folder per load inside the project folder, history/<UTC stamp>Z/,
// holding what was handed over to the updater (the three project files, bin/ with both banks as in a
// project folder, the hand-off file), a description (Load.xml) and the record of every file's size and
// SHA-256 (Files.xml, history_record.h). A load is written whole before the updater starts and never
// changed afterwards; only the updater's result is added, once, in Result.xml, and to the record.
// Restoring a load first keeps the current files in a folder of the same shape, marked as kept.
namespace history {

inline constexpr char kHistoryFolder[] = "history";
inline constexpr char kDescriptionFile[] = "Load.xml";
inline constexpr char kResultFile[] = "Result.xml";
inline constexpr char kHandoffFile[] = "Ethernet_Update.xml";
// The files of a load that hold the configuration, relative to the load folder as to a project folder.
inline constexpr const char *kConfigurationFiles[] = {"ParGen.xml", "IEC61850_Variables.xml",
                                                      "TLS_Known_Cert.xml", "bin/bank1.bin", "bin/bank2.bin"};
inline constexpr int kProjectFileCount = 3;

enum class Kind { Load, Kept };

struct Description
{
    Kind kind = Kind::Load;
    QString deviceAddress;
    int updateOption = -1; // the update dialog's option; -1 for files kept before a restore
    bool readBack = true;
    QString programVersion;
    QDateTime utc;
    QString local;              // the local time as the computer showed it, with its offset to UTC
    QString note;               // one line, may be empty
    QString restoredFrom;       // for files kept before a restore: the load that replaced them
    bool filesRecorded = false; // the entry holds the record of its files' sums (history_record.h)
};

// The updater's result as it was added after its run.
struct Result
{
    QString outcome; // "ended", "crashed", "still running", "not started"
    int exitStatus = 0;
    QString detail; // the log's verdict, or why it did not start
};

// What a load did, as the updater said it: done only when it ended by itself with exit status 0;
// failed when it ended with another status, crashed or could not be started; unknown when it was still
// running when the wait ended, was stopped, or left no result. The log's words never decide it.
enum class Outcome { Done, Failed, Unknown };

struct Entry
{
    QString name; // the folder's name, as 2026-12-13T10-42-05Z
    QString path;
    common::Expected<Description> description = common::fail(QString());
    std::optional<Result> result;
};

// What one load holds, the bytes of each file it has (an absent file is left out).
struct Contents
{
    QList<std::pair<QString, QByteArray>> files; // relative path, bytes

    const QByteArray *file(const QString &relativePath) const;
};

// A failure to write a load: the file it was writing and the system's reason.
struct WriteFailure
{
    QString file;
    QString reason;
};

// What a load records about the hand-off.
struct LoadRequest
{
    QString deviceAddress;
    int updateOption = 0;
    bool readBack = true;
    QString note;
    QByteArray handoff; // the hand-off file's bytes
    QDateTime utc;      // the moment of the load
};

QString historyDir(const QString &confDir);

// Whether the update option loads the configuration (bank 1 and bank 2) into the device.
bool loadsConfiguration(int updateOption);

// Writes a new load folder with the configuration's current files and the hand-off, every file through
// a safe save, and returns its path. A firmware-only load records its option and no banks.
std::variant<QString, WriteFailure> recordLoad(const QString &confDir, const LoadRequest &request,
                                               const common::SaveDevice &device = {});

// Adds the updater's result to a load; a load that has one already is not changed.
common::Expected<void> recordResult(const QString &loadDir, const UpdaterRun &run,
                                    const common::SaveDevice &device = {});

// The loads of the configuration, oldest first; a load whose description cannot be read is listed with
// the reason. No history folder is an empty history.
QList<Entry> listLoads(const QString &confDir);

// One entry of the history, read from its folder as listLoads reads it.
Entry readEntry(const QString &loadDir);

// The result recordResult writes for a run of the updater.
Result resultOf(const UpdaterRun &run);

// The outcome of a load by its result; a load without one is unknown.
Outcome outcomeOf(const std::optional<Result> &result);

// Where the configuration stands with the device, from its history.
struct Standing
{
    // The newest load that put the configuration into the device, as the updater confirmed (not
    // firmware-only, not kept files).
    std::optional<Entry> lastSuccessful;
    // The newest load of any option, when it did not end done: the device may hold neither it nor the
    // last successful one as it was.
    std::optional<Entry> latestUnsuccessful;
    // The loads of the configuration that did not end done (failed or unknown), oldest first.
    QList<Entry> unsuccessfulConfigurationLoads;
};

Standing standingOf(const QList<Entry> &entries);
Standing standingOf(const QString &confDir);

// The newest load the updater confirmed that put the configuration into the device.
std::optional<Entry> lastSuccessfulLoad(const QString &confDir);

// Every file of a load, read as regular files within their caps.
common::Expected<Contents> readLoad(const QString &loadDir);

// The project files of the configuration that differ, byte for byte, from those of the load (a file
// present in one and absent in the other differs), as "ParGen.xml"; empty when none does. The banks are
// left out: every compile rewrites them from the project files.
common::Expected<QStringList> changedFiles(const QString &confDir, const QString &loadDir);

// Keeps the current files as a load of kind Kept and makes the load's project files and banks the
// current ones; returns the folder of the kept files. A file the load does not have is removed from
// the configuration (it is kept with the rest); a firmware-only load leaves the banks as they are.
std::variant<QString, WriteFailure> restoreLoad(const QString &confDir, const QString &loadDir,
                                                const QDateTime &utc, const common::SaveDevice &device = {});

// The bytes the history takes on the disk.
qint64 historySize(const QString &confDir);

// Removes a load folder of the configuration's history.
common::Expected<void> deleteLoad(const QString &confDir, const QString &loadDir);

// Whether a folder is a load folder (it holds a description).
bool isLoadFolder(const QString &dir);

} // namespace history
} // namespace update
