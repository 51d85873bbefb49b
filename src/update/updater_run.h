#pragma once

#include "common/expected.h"
#include "common/program_starter.h"

#include <QString>
#include <chrono>
#include <optional>

namespace lang {
class TextTable;
}

// The maker's updater documents no exit codes and no messages: the Configurator tells the user the raw
// exit status and, where the updater wrote its log beside it during this run, the log's last line.
namespace update {

// The updater beside the program, and its log beside it.
QString updaterPath(const QString &programDir);
QString updaterLogPath(const QString &programDir);

// The most of a verdict a message quotes, and how much of the log's end is read to find it.
inline constexpr int kVerdictMaxChars = 200;
inline constexpr qint64 kLogTailBytes = qint64(64) * 1024;

// The verdict of the log at logPath: its last non-empty line, trimmed, its control characters escaped
// and cut to kVerdictMaxChars. Nothing when there is no log or it was last written before a valid
// writtenSince (a log of an earlier run says nothing about this one); the reason when it cannot be read.
common::Expected<std::optional<QString>> logVerdict(const QString &logPath, const QDateTime &writtenSince);

struct UpdaterRun
{
    QString updater;
    program_starter::Run run;
    common::Expected<std::optional<QString>> verdict = std::optional<QString>();
};

// Starts the updater beside the program, waits for it at most limit and reads its verdict.
UpdaterRun runUpdater(const QString &programDir, std::chrono::milliseconds limit);

// What the dialog's status line says of a run, in one short sentence.
QString updaterSummary(const lang::TextTable &texts, const UpdaterRun &run, std::chrono::milliseconds limit);

// The whole account of a run for its message: the summary, then why it did not start, or the log's
// verdict.
QString updaterReport(const lang::TextTable &texts, const UpdaterRun &run, std::chrono::milliseconds limit);

} // namespace update
