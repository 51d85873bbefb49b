#include "app/commissioning_report.h"
#include "app/report/report_files.h"
#include "app/settings_file.h"
#include "app/workspace.h"
#include "cli/assessment_time.h"
#include "cli/command.h"
#include "common/number_reading.h"
#include "common/printable_text.h"
#include "lang/text_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

const QString kUsage =
    QStringLiteral("Usage: cx5183-cli report PROJECT_DIR -o FILE.pdf|FILE.html [--at YYYY-MM-DD]\n");

// Takes "-o FILE" out of args; empty when it is missing or has no value.
QString takeOutput(QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("-o"));
    if (at < 0 || at + 1 >= args.size())
        return {};
    QString file = args.at(at + 1);
    args.remove(at, 2);
    return file;
}

// The device address the Configurator beside this tool last updated.
QString lastDeviceAddress()
{
    Workspace workspace;
    workspace.setProgramDir(QCoreApplication::applicationDirPath());
    settings_file::read(workspace, settings_file::Unreadable::Leave);
    return workspace.Last_IP_Address;
}

} // namespace

int runReport(const QStringList &arguments, Streams io)
{
    QStringList args = arguments;
    const AssessmentTime time = takeAssessmentTime(args);
    const QString output = takeOutput(args);
    if (!time.error.isEmpty() || output.isEmpty() || args.size() != 1 || args.first().isEmpty() ||
        !report::formatOf(output)) {
        io.err << time.error << kUsage;
        return kExitUsage;
    }
    const QFileInfo folder(args.first());
    if (!folder.isDir()) {
        io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(args.first()));
        return kExitUsage;
    }
    lang::TextTable english;
    english.Init_Default_Texts();
    report::ReportInput input;
    input.confDir = QDir::fromNativeSeparators(folder.absoluteFilePath());
    input.confName = folder.fileName();
    input.now = QDateTime::currentDateTime();
    input.judgedAt = time.now;
    input.lastDeviceAddress = lastDeviceAddress();
    input.decimalSep = number_reading::Get_Decimal_Sep();
    const common::Expected<report::CommissioningReport> built = report::buildReport(input, english);
    if (!built) {
        io.err << QStringLiteral("Cannot read %1\n").arg(common::withControlsEscaped(built.error()));
        return kExitUsage;
    }
    if (const common::Expected<void> saved = report::saveReport(output, *built); !saved) {
        io.err
            << QStringLiteral("Cannot write %1: %2\n").arg(QDir::toNativeSeparators(output), saved.error());
        return kExitFound;
    }
    io.out << QStringLiteral("%1: report written\n").arg(QDir::toNativeSeparators(output));
    return kExitOk;
}

} // namespace cli
