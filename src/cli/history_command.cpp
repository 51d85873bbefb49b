#include "cli/command.h"
#include "common/printable_text.h"
#include "update/load_history.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace cli {

namespace {

namespace history = update::history;

const QString kHistoryUsage = QStringLiteral("Usage: cx5183-cli history PROJECT_DIR [--json] [--verify]\n");
const QString kRestoreUsage = QStringLiteral("Usage: cx5183-cli restore PROJECT_DIR LOAD\n");

QString historyOptionName(int option)
{
    switch (option) {
    case 0:
        return QStringLiteral("firmware + configuration");
    case 1:
        return QStringLiteral("firmware");
    case 2:
        return QStringLiteral("configuration");
    default:
        return QString();
    }
}

QString historyResultText(const history::Result &result)
{
    QString text = result.outcome;
    if (result.outcome == QLatin1String("ended"))
        text += QStringLiteral(" (exit status %1)").arg(result.exitStatus);
    if (!result.detail.isEmpty())
        text += QStringLiteral(": ") + result.detail;
    return text;
}

QString historyOutcomeName(history::Outcome outcome)
{
    switch (outcome) {
    case history::Outcome::Done:
        return QStringLiteral("done");
    case history::Outcome::Failed:
        return QStringLiteral("failed");
    case history::Outcome::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// How the updater ended, in the words of the Configurator's own line: "exit status 3, ERROR ...".
QString historyOutcomeReason(const std::optional<history::Result> &result)
{
    if (!result)
        return QStringLiteral("no result was recorded");
    QString reason = QStringLiteral("no result was recorded");
    if (result->outcome == QLatin1String("ended"))
        reason = QStringLiteral("exit status %1").arg(quint32(result->exitStatus));
    else if (result->outcome == QLatin1String("crashed"))
        reason = QStringLiteral("the updater ended abnormally");
    else if (result->outcome == QLatin1String("not started"))
        reason = QStringLiteral("the updater could not be started");
    else if (result->outcome == QLatin1String("still running"))
        reason = QStringLiteral("the updater was still running when the wait ended");
    if (const QString detail = result->detail.simplified(); !detail.isEmpty())
        reason += QStringLiteral(", ") + detail;
    return reason;
}

QString historyMoment(const history::Entry &entry)
{
    return entry.description->utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
}

// "the last load, on ..., failed: ..." for the newest load when it did not end done.
QString historyUnsuccessfulSentence(const history::Entry &load)
{
    const bool failed = history::outcomeOf(load.result) == history::Outcome::Failed;
    return QStringLiteral("the last load, on %1, %2: %3")
        .arg(historyMoment(load), failed ? QStringLiteral("failed") : QStringLiteral("has no known outcome"),
             historyOutcomeReason(load.result));
}

// A failure of the history's reading is "FILE\nREASON": both come from the disk and are escaped, while
// the line break between them is the program's own and stays one.
QString escapedFailure(const QString &failure)
{
    const qsizetype cut = failure.lastIndexOf(u'\n');
    if (cut < 0)
        return common::withControlsEscaped(failure);
    return common::withControlsEscaped(failure.left(cut)) + u'\n' +
           common::withControlsEscaped(failure.mid(cut + 1));
}

QString historyLine(const history::Entry &entry)
{
    if (!entry.description)
        return entry.name + QStringLiteral("  unreadable: ") + entry.description.error();
    const history::Description &d = *entry.description;
    QString line = entry.name + QStringLiteral("  ") + d.utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral(" UTC  ");
    if (d.kind == history::Kind::Kept)
        return line + QStringLiteral("files kept before restoring ") + d.restoredFrom;
    line += d.deviceAddress + QStringLiteral("  ") + historyOptionName(d.updateOption);
    if (!d.readBack)
        line += QStringLiteral(", no read back");
    if (!d.note.isEmpty())
        line += QStringLiteral("  \"%1\"").arg(d.note);
    line += QStringLiteral("  ") + historyOutcomeName(history::outcomeOf(entry.result)) +
            QStringLiteral("  updater: ") +
            (entry.result ? historyResultText(*entry.result) : QStringLiteral("no result"));
    return line;
}

QJsonObject historyJson(const history::Entry &entry)
{
    QJsonObject object{{QStringLiteral("name"), entry.name},
                       {QStringLiteral("path"), QDir::toNativeSeparators(entry.path)}};
    if (!entry.description) {
        object.insert(QStringLiteral("error"), entry.description.error());
        return object;
    }
    const history::Description &d = *entry.description;
    object.insert(QStringLiteral("kind"),
                  d.kind == history::Kind::Load ? QStringLiteral("load") : QStringLiteral("kept"));
    object.insert(QStringLiteral("utc"), d.utc.toString(Qt::ISODate));
    object.insert(QStringLiteral("local"), d.local);
    object.insert(QStringLiteral("program_version"), d.programVersion);
    if (d.kind == history::Kind::Kept) {
        object.insert(QStringLiteral("restored_from"), d.restoredFrom);
        return object;
    }
    object.insert(QStringLiteral("device_address"), d.deviceAddress);
    object.insert(QStringLiteral("update_option"), historyOptionName(d.updateOption));
    object.insert(QStringLiteral("read_back"), d.readBack);
    object.insert(QStringLiteral("note"), d.note);
    object.insert(QStringLiteral("outcome"), historyOutcomeName(history::outcomeOf(entry.result)));
    if (entry.result)
        object.insert(QStringLiteral("result"),
                      QJsonObject{{QStringLiteral("outcome"), entry.result->outcome},
                                  {QStringLiteral("exit_status"), entry.result->exitStatus},
                                  {QStringLiteral("detail"), entry.result->detail}});
    else
        object.insert(QStringLiteral("result"), QJsonValue::Null);
    return object;
}

// The files changed since the last successful load of the configuration, or why they cannot be compared.
struct HistorySinceLastLoad
{
    history::Standing standing;
    common::Expected<QStringList> changed = QStringList();
};

HistorySinceLastLoad historySinceLastLoad(const QList<history::Entry> &loads, const QString &projectDir)
{
    HistorySinceLastLoad since;
    since.standing = history::standingOf(loads);
    if (since.standing.lastSuccessful)
        since.changed = history::changedFiles(projectDir, since.standing.lastSuccessful->path);
    return since;
}

bool isHistoryProjectFolder(const QString &path, Streams io)
{
    if (QFileInfo(path).isDir())
        return true;
    io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(path));
    return false;
}

// "2 attempts failed", or "3 attempts, 2 of them failed" when some have no known outcome.
QString historyAttempts(const QList<history::Entry> &attempts)
{
    const auto failed = std::count_if(attempts.begin(), attempts.end(), [](const history::Entry &entry) {
        return history::outcomeOf(entry.result) == history::Outcome::Failed;
    });
    const QString count = attempts.size() == 1 ? QStringLiteral("1 attempt")
                                               : QStringLiteral("%1 attempts").arg(attempts.size());
    if (failed == attempts.size())
        return count + QStringLiteral(" failed");
    return count + QStringLiteral(", %1 of them failed").arg(failed);
}

// The last successful load and whether the files changed since, after the newest load's failure.
void printHistorySummary(const QString &projectDir, const QList<history::Entry> &loads, Streams io)
{
    const HistorySinceLastLoad since = historySinceLastLoad(loads, projectDir);
    if (const std::optional<history::Entry> &latest = since.standing.latestUnsuccessful)
        io.out << QStringLiteral("T")
               << common::withControlsEscaped(historyUnsuccessfulSentence(*latest).mid(1)) << '\n';
    const std::optional<history::Entry> &last = since.standing.lastSuccessful;
    const QList<history::Entry> &attempts = since.standing.unsuccessfulConfigurationLoads;
    if (!last && attempts.isEmpty())
        io.out << QStringLiteral("Never loaded into a device.\n");
    else if (!last)
        io.out << QStringLiteral("Never loaded into a device successfully: %1, the last on %2.\n")
                      .arg(historyAttempts(attempts), historyMoment(attempts.last()));
    else if (!since.changed)
        io.out << QStringLiteral("Last successful load %1; the files cannot be compared with it: %2\n")
                      .arg(common::withControlsEscaped(last->name), escapedFailure(since.changed.error()));
    else if (since.changed->isEmpty())
        io.out << QStringLiteral("Last successful load %1; the project files are unchanged since.\n")
                      .arg(common::withControlsEscaped(last->name));
    else
        io.out << QStringLiteral("Last successful load %1; changed since: %2\n")
                      .arg(common::withControlsEscaped(last->name),
                           since.changed->join(QStringLiteral(", ")));
}

void printHistoryText(const QString &projectDir, const QList<history::Entry> &loads, Streams io)
{
    for (const history::Entry &entry : loads)
        io.out << (entry.description
                       ? common::withControlsEscaped(historyLine(entry))
                       : common::withControlsEscaped(entry.name) + QStringLiteral("  unreadable: ") +
                             escapedFailure(entry.description.error()))
               << '\n';
    io.out << QStringLiteral("%1 entries, %2 bytes in %3\n")
                  .arg(loads.size())
                  .arg(history::historySize(projectDir))
                  .arg(QDir::toNativeSeparators(history::historyDir(projectDir)));
    printHistorySummary(projectDir, loads, io);
}

void printHistoryJson(const QString &projectDir, const QList<history::Entry> &loads, Streams io)
{
    QJsonArray array;
    for (const history::Entry &entry : loads)
        array.append(historyJson(entry));
    QJsonObject root{{QStringLiteral("loads"), array},
                     {QStringLiteral("history_bytes"), double(history::historySize(projectDir))}};
    const HistorySinceLastLoad since = historySinceLastLoad(loads, projectDir);
    const std::optional<history::Entry> &last = since.standing.lastSuccessful;
    const std::optional<history::Entry> &latest = since.standing.latestUnsuccessful;
    // The last load the updater confirmed; the newest load beside it when that one did not succeed.
    root.insert(QStringLiteral("last_load"), last ? QJsonValue(last->name) : QJsonValue());
    root.insert(QStringLiteral("last_load_unsuccessful"),
                latest
                    ? QJsonValue(QJsonObject{
                          {QStringLiteral("name"), latest->name},
                          {QStringLiteral("outcome"), historyOutcomeName(history::outcomeOf(latest->result))},
                          {QStringLiteral("reason"), historyOutcomeReason(latest->result)}})
                    : QJsonValue());
    if (last && since.changed)
        root.insert(QStringLiteral("changed_since_last_load"), QJsonArray::fromStringList(*since.changed));
    else
        root.insert(QStringLiteral("changed_since_last_load"), QJsonValue::Null);
    io.out << QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// LOAD is a folder's name in the history or the path of a load folder of this configuration.
QString historyLoadFolderOf(const QString &projectDir, const QString &load)
{
    QString inHistory = history::historyDir(projectDir) + u'/' + load;
    if (!load.contains(u'/') && !load.contains(u'\\') && history::isLoadFolder(inHistory))
        return inHistory;
    return history::isLoadFolder(load) ? load : QString();
}

} // namespace

int runHistory(const QStringList &args, Streams io)
{
    QStringList paths;
    bool json = false;
    bool verify = false;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--verify"))
            verify = true;
        else if (arg.startsWith(u'-') || arg.isEmpty())
            paths.append(QString());
        else
            paths.append(arg);
    }
    if (paths.size() != 1 || paths.first().isEmpty()) {
        io.err << kHistoryUsage;
        return kExitUsage;
    }
    const QString projectDir = QDir::fromNativeSeparators(paths.first());
    if (!isHistoryProjectFolder(projectDir, io))
        return kExitUsage;
    if (verify)
        return printHistoryVerification(projectDir, json, io);
    const QList<history::Entry> loads = history::listLoads(projectDir);
    if (json)
        printHistoryJson(projectDir, loads, io);
    else
        printHistoryText(projectDir, loads, io);
    const bool malformed = std::any_of(loads.begin(), loads.end(),
                                       [](const history::Entry &entry) { return !entry.description; });
    return malformed ? kExitFound : kExitOk;
}

int runRestore(const QStringList &args, Streams io)
{
    if (args.size() != 2 || args.at(0).isEmpty() || args.at(1).isEmpty() || args.at(0).startsWith(u'-') ||
        args.at(1).startsWith(u'-')) {
        io.err << kRestoreUsage;
        return kExitUsage;
    }
    const QString projectDir = QDir::fromNativeSeparators(args.at(0));
    if (!isHistoryProjectFolder(projectDir, io))
        return kExitUsage;
    const QString load = historyLoadFolderOf(projectDir, QDir::fromNativeSeparators(args.at(1)));
    if (load.isEmpty()) {
        io.err << QStringLiteral("Not a load of the configuration: %1\n")
                      .arg(QDir::toNativeSeparators(args.at(1)));
        return kExitUsage;
    }
    const std::variant<QString, history::WriteFailure> restored =
        history::restoreLoad(projectDir, load, QDateTime::currentDateTimeUtc());
    if (const auto *failure = std::get_if<history::WriteFailure>(&restored)) {
        io.err << QDir::toNativeSeparators(failure->file) << QStringLiteral(": ") << failure->reason << '\n';
        return kExitFound;
    }
    io.out << QStringLiteral("Restored %1; the replaced files are kept in %2\n")
                  .arg(QFileInfo(load).fileName(), QDir::toNativeSeparators(std::get<QString>(restored)));
    return kExitOk;
}

// A warning when the newest load did not succeed, then a warning line per project file that differs
// from the last successful load: the device does not hold it.
void printChangedSinceLastLoad(const QString &projectDir, Streams io)
{
    const HistorySinceLastLoad since = historySinceLastLoad(history::listLoads(projectDir), projectDir);
    if (const std::optional<history::Entry> &latest = since.standing.latestUnsuccessful)
        io.out << QLatin1String(history::kHistoryFolder) << '/' << common::withControlsEscaped(latest->name)
               << QStringLiteral(": warning: ")
               << common::withControlsEscaped(historyUnsuccessfulSentence(*latest)) << '\n';
    const std::optional<history::Entry> &last = since.standing.lastSuccessful;
    if (!last)
        return;
    if (!since.changed) {
        io.out << QLatin1String(history::kHistoryFolder) << '/' << common::withControlsEscaped(last->name)
               << QStringLiteral(": warning: the project files cannot be compared with this load: ")
               << escapedFailure(since.changed.error()) << '\n';
        return;
    }
    for (const QString &file : *since.changed)
        io.out << file
               << QStringLiteral(": warning: changed since the last successful load (%1 to %2); the device "
                                 "does not hold it\n")
                      .arg(historyMoment(*last),
                           common::withControlsEscaped(last->description->deviceAddress));
}

} // namespace cli
