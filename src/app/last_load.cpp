/*
 * Turns a configuration's load history into sentences: the short last-load line the windows show,
 * and the first line of a report. history::standingOf gives the last successful load and the
 * latest unsuccessful one. history::changedFiles tells whether the project files differ from those
 * the successful load sent. Each sentence builder takes a Moment function that writes the dates.
 * The windows use loadMoment's fixed form to the minute, while reports use the locale's form.
 */
#include "app/last_load.h"

#include "lang/language_locale.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>

using lang::TextId;
namespace history = update::history;

namespace last_load {

namespace {

using Moment = std::function<QString(const QDateTime &)>;

// "The last load, on ..., failed: ..." for a load that did not end done.
QString unsuccessfulSentence(const history::Entry &load, const lang::TextTable &texts, const Moment &moment)
{
    // Anything not Failed gets the "unknown" wording. The callers here pass only unsuccessful
    // loads, so Done does not reach this line.
    const TextId id = history::outcomeOf(load.result) == history::Outcome::Failed ? TextId::LastLoadFailed
                                                                                  : TextId::LastLoadUnknown;
    return texts[id].arg(moment(load.description->utc), outcomeReason(load.result, texts));
}

// A page-1 line of a project folder: whether its files are those of the last successful load.
QString projectStatement(const QString &confDir, const lang::TextTable &texts, const Moment &moment)
{
    const history::Standing standing = history::standingOf(confDir);
    if (const std::optional<history::Entry> &last = standing.lastSuccessful) {
        const history::Description &d = *last->description;
        // If the comparison itself fails, the line says the files were not compared. An empty list
        // means unchanged, so the line reads "loaded as". Otherwise the changed files are named,
        // joined as "A, B".
        const common::Expected<QStringList> changed = history::changedFiles(confDir, last->path);
        QString line =
            !changed ? texts[TextId::ReportNotCompared].arg(moment(d.utc))
            : changed->isEmpty()
                ? texts[TextId::ReportLoadedAs].arg(d.deviceAddress, moment(d.utc))
                : texts[TextId::ReportChangedSince].arg(moment(d.utc), changed->join(QStringLiteral(", ")));
        // A later load that did not succeed is appended after ". ", so the line tells both
        // stories.
        if (standing.latestUnsuccessful)
            line += QStringLiteral(". ") + unsuccessfulSentence(*standing.latestUnsuccessful, texts, moment);
        return line;
    }
    // With no successful load, the line is built from the unsuccessful configuration loads alone.
    const QList<history::Entry> &attempts = standing.unsuccessfulConfigurationLoads;
    if (attempts.isEmpty())
        return texts[TextId::ReportNeverLoaded];
    // The moment quoted is that of the list's last entry.
    const QString last = moment(attempts.last().description->utc);
    const bool allFailed = std::all_of(attempts.begin(), attempts.end(), [](const history::Entry &entry) {
        return history::outcomeOf(entry.result) == history::Outcome::Failed;
    });
    // A single attempt not known to have failed makes the whole line uncertain. For example, 3
    // attempts with 2 failed and 1 unknown give NeverLoadedUnconfirmed with 3 and the last moment.
    if (!allFailed)
        return texts[TextId::ReportNeverLoadedUnconfirmed].arg(attempts.size()).arg(last);
    // One failure gets its own sentence, without a count.
    if (attempts.size() == 1)
        return texts[TextId::ReportNeverLoadedFailedOnce].arg(last);
    return texts[TextId::ReportNeverLoadedFailed].arg(attempts.size()).arg(last);
}

// A page-1 line of a load of the history: what it sent and how it ended.
QString loadStatement(const history::Entry &entry, const lang::TextTable &texts, const Moment &moment)
{
    // When the description cannot be read, only its error is quoted: there is no moment or device
    // to name.
    if (!entry.description)
        return texts[TextId::HistoryUnreadable].arg(entry.description.error());
    const history::Description &d = *entry.description;
    // Kept entries sent nothing, so only their moment is given.
    if (d.kind == history::Kind::Kept)
        return texts[TextId::ReportKeptFiles].arg(moment(d.utc));
    const history::Outcome outcome = history::outcomeOf(entry.result);
    // A load that sent no configuration gets its outcome as a single word and no reason.
    if (!history::loadsConfiguration(d.updateOption))
        return texts[TextId::ReportFirmwareOnlyAs].arg(d.deviceAddress, moment(d.utc),
                                                       outcomeWord(outcome, texts));
    // The switch has no default, so Unknown, and any value not listed, ends at the final return.
    switch (outcome) {
    case history::Outcome::Done:
        return texts[TextId::ReportLoadedAs].arg(d.deviceAddress, moment(d.utc));
    case history::Outcome::Failed:
        return texts[TextId::ReportLoadFailedAs].arg(d.deviceAddress, moment(d.utc),
                                                     outcomeReason(entry.result, texts));
    case history::Outcome::Unknown:
        break;
    }
    return texts[TextId::ReportLoadUnknownAs].arg(d.deviceAddress, moment(d.utc),
                                                  outcomeReason(entry.result, texts));
}

} // namespace

QString loadMoment(const QDateTime &utc)
{
    // The same form whatever the language, in local time: for example "2026-12-13 10:42".
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString outcomeWord(history::Outcome outcome, const lang::TextTable &texts)
{
    switch (outcome) {
    case history::Outcome::Done:
        return texts[TextId::LoadOutcomeDone];
    case history::Outcome::Failed:
        return texts[TextId::LoadOutcomeFailed];
    case history::Outcome::Unknown:
        break;
    }
    return texts[TextId::LoadOutcomeUnknown];
}

QString outcomeReason(const std::optional<history::Result> &result, const lang::TextTable &texts)
{
    // No result recorded at all, which is not the same as a result with an unrecognised outcome
    // below.
    if (!result)
        return texts[TextId::LoadNoResult];
    QString reason;
    if (result->outcome == QLatin1String("ended"))
        // As the system gives it: on Windows an unsigned 32-bit code.
        reason = texts[TextId::LoadExitStatus].arg(quint32(result->exitStatus));
    else if (result->outcome == QLatin1String("crashed"))
        reason = texts[TextId::LoadEndedAbnormally];
    else if (result->outcome == QLatin1String("not started"))
        reason = texts[TextId::LoadNotStarted];
    else if (result->outcome == QLatin1String("still running"))
        reason = texts[TextId::LoadStillRunning];
    else
        reason = texts[TextId::LoadNoResult];
    // The updater's own words, quoted as they are: they never decide the outcome.
    if (const QString detail = result->detail.simplified(); !detail.isEmpty())
        reason += QStringLiteral(", ") + detail;
    return reason;
}

LastLoadLine lastLoadLine(const QString &confDir, const lang::TextTable &texts)
{
    // With no configuration open, the text is empty and failed stays false.
    if (confDir.isEmpty())
        return {};
    const history::Standing standing = history::standingOf(confDir);
    QStringList sentences;
    LastLoadLine line;
    // The unsuccessful load comes first so that it leads the line.
    if (const std::optional<history::Entry> &latest = standing.latestUnsuccessful) {
        sentences << unsuccessfulSentence(*latest, texts, loadMoment);
        // Only a confirmed failure marks the line as an error; an unknown outcome leaves it plain.
        line.failed = history::outcomeOf(latest->result) == history::Outcome::Failed;
    }
    if (const std::optional<history::Entry> &last = standing.lastSuccessful) {
        const common::Expected<QStringList> changed = history::changedFiles(confDir, last->path);
        // The same three-way choice as the report statement, but in the windows' wording and
        // dates.
        const TextId id = !changed             ? TextId::LastLoadNotCompared
                          : changed->isEmpty() ? TextId::LastLoadUnchanged
                                               : TextId::LastLoadChanged;
        sentences << texts[id].arg(loadMoment(last->description->utc), last->description->deviceAddress);
    }
    // With both parts present the line reads "<unsuccessful sentence>. <last loaded sentence>";
    // with neither, it is empty.
    line.text = sentences.join(QStringLiteral(". "));
    return line;
}

QString reportStatement(const QString &dir, const lang::TextTable &texts, const QLocale &locale)
{
    // The lambda holds locale by reference, which is safe to use only because it never outlives
    // this call.
    const Moment moment = [&locale](const QDateTime &utc) {
        return lang::dateTimeText(locale, utc.toLocalTime());
    };
    // A load folder of the history describes a single load; any other folder is treated as a
    // project folder.
    if (history::isLoadFolder(dir))
        return loadStatement(history::readEntry(dir), texts, moment);
    return projectStatement(dir, texts, moment);
}

QString loadReportName(const QString &loadDir, const lang::TextTable &texts, const QLocale &locale)
{
    const history::Entry entry = history::readEntry(loadDir);
    // history/<stamp>Z inside the project folder.
    const QString project = QFileInfo(QFileInfo(entry.path).path()).path();
    const QString moment =
        entry.description ? lang::dateTimeText(locale, entry.description->utc.toLocalTime()) : entry.name;
    return texts[TextId::ReportOfLoad].arg(QFileInfo(project).fileName(), moment);
}

} // namespace last_load
