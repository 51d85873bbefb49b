#pragma once

#include "update/load_history.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace lang {
class TextTable;
}

// What the device holds, at a glance, as the history of the configuration's loads says it
// (update/load_history.h): the last load the updater confirmed and whether the project files changed
// since, and first of all a most recent load that did not succeed.
namespace last_load {

struct LastLoadLine
{
    QString text;
    bool failed = false; // the most recent load failed: the windows show the line as an error
};

// "Last loaded 2026-12-13 10:42 to 10.0.0.7; changed since", after "The last load, on 2026-12-14 02:33,
// failed: exit status 3, ERROR flash write failed" when the most recent load did not succeed, the times
// in the computer's local time; empty when the configuration was never handed to the updater.
LastLoadLine lastLoadLine(const QString &confDir, const lang::TextTable &texts);

// A load's moment as the windows show it: local time, to the minute.
QString loadMoment(const QDateTime &utc);

// The outcome in one word ("done", "failed", "unknown").
QString outcomeWord(update::history::Outcome outcome, const lang::TextTable &texts);

// How the updater ended, as the result records it: "exit status 3, ERROR flash write failed".
QString outcomeReason(const std::optional<update::history::Result> &result, const lang::TextTable &texts);

// The first line of a report, which configuration it describes: for a project folder, whether its files
// are what the device was last loaded with; for a load of the history, what that load sent and how it
// ended. Dates in the form of locale.
QString reportStatement(const QString &dir, const lang::TextTable &texts, const QLocale &locale);

// The name a report of a load of the history gives its configuration: "Plant, load of 13/12/2026 10:42".
QString loadReportName(const QString &loadDir, const lang::TextTable &texts, const QLocale &locale);

} // namespace last_load
