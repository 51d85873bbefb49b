#include "update/updater_run.h"

#include "common/printable_text.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using lang::TextId;

namespace update {

namespace {

QString lastNonEmptyLine(const QByteArray &tail)
{
    QList<QByteArray> lines = tail.split('\n');
    while (!lines.isEmpty()) {
        QString text = QString::fromUtf8(lines.takeLast()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString cutVerdict(const QString &line)
{
    QString printable = common::withControlsEscaped(line);
    if (printable.size() <= kVerdictMaxChars)
        return printable;
    return printable.left(kVerdictMaxChars - 1) + QChar(0x2026);
}

} // namespace

QString updaterPath(const QString &programDir)
{
#ifdef Q_OS_WIN
    return programDir + QStringLiteral("/Ethernet_Update.exe");
#else
    return programDir + QStringLiteral("/Ethernet_Update");
#endif
}

QString updaterLogPath(const QString &programDir)
{
    return programDir + QStringLiteral("/Ethernet_Update.log");
}

common::Expected<std::optional<QString>> logVerdict(const QString &logPath, const QDateTime &writtenSince)
{
    const QFileInfo info(logPath);
    if (!info.exists() || (writtenSince.isValid() && info.lastModified() < writtenSince))
        return std::optional<QString>();
    if (!info.isFile())
        return common::fail(QStringLiteral("It is not a regular file"));
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return common::fail(file.errorString());
    // A log may be long: its verdict stands at its end.
    if (file.size() > kLogTailBytes && !file.seek(file.size() - kLogTailBytes))
        return common::fail(file.errorString());
    const QByteArray tail = file.read(kLogTailBytes);
    if (file.error() != QFileDevice::NoError)
        return common::fail(file.errorString());
    const QString line = lastNonEmptyLine(tail);
    if (line.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(cutVerdict(line));
}

UpdaterRun runUpdater(const QString &programDir, std::chrono::milliseconds limit)
{
    UpdaterRun result;
    result.updater = updaterPath(programDir);
    // The file system stamps a write by a clock that may lag the one the start is read from by a tick,
    // so the log is this run's when the run changed it, not when its stamp is later than the start.
    const QString log = updaterLogPath(programDir);
    const QFileInfo before(log);
    const bool existed = before.exists();
    const QDateTime stampBefore = before.lastModified();
    const qint64 sizeBefore = before.size();
    result.run = program_starter::Start_Program(result.updater, QString(), false, limit);
    if (result.run.outcome != program_starter::Outcome::Ended)
        return result;
    const QFileInfo after(log);
    if (after.exists() && (!existed || after.lastModified() != stampBefore || after.size() != sizeBefore))
        result.verdict = logVerdict(log, QDateTime());
    return result;
}

QString updaterSummary(const lang::TextTable &texts, const UpdaterRun &run, std::chrono::milliseconds limit)
{
    switch (run.run.outcome) {
    case program_starter::Outcome::NotStarted:
        return texts[TextId::UpdaterNotStarted];
    case program_starter::Outcome::StillRunning:
        return texts[TextId::UpdaterStillRunning].arg(
            std::chrono::duration_cast<std::chrono::seconds>(limit).count());
    case program_starter::Outcome::Ended:
        break;
    }
    if (run.run.crashed)
        return texts[TextId::UpdaterEndedAbnormally];
    if (run.run.exitCode == 0)
        return texts[TextId::UpdaterEndedNormally];
    // As the system gives it: on Windows an unsigned 32-bit code (0xC0000005 is 3221225477).
    return texts[TextId::UpdaterEndedWithStatus].arg(quint32(run.run.exitCode));
}

QString updaterReport(const lang::TextTable &texts, const UpdaterRun &run, std::chrono::milliseconds limit)
{
    QString report = updaterSummary(texts, run, limit);
    if (run.run.outcome == program_starter::Outcome::NotStarted)
        return report + u'\n' + QDir::toNativeSeparators(run.updater) + u'\n' + run.run.reason;
    if (run.run.outcome == program_starter::Outcome::StillRunning)
        return report + u'\n' + texts[TextId::UpdaterNotAwaited];
    if (!run.verdict)
        return report + u'\n' + texts[TextId::UpdaterLogUnreadable] +
               QDir::toNativeSeparators(updaterLogPath(QFileInfo(run.updater).path())) + u'\n' +
               run.verdict.error();
    if (const std::optional<QString> &verdict = *run.verdict)
        return report + u'\n' + texts[TextId::UpdaterLogVerdict] + *verdict;
    return report;
}

} // namespace update
