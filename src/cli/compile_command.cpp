#include "cli/command.h"
#include "common/number_reading.h"
#include "common/project_paths.h"
#include "compiler/bank_build.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

const QString kUsage = QStringLiteral("Usage: cx5183-cli compile PROJECT_DIR\n");

} // namespace

int runCompile(const QStringList &args, Streams io)
{
    if (args.size() != 1) {
        io.err << kUsage;
        return kExitUsage;
    }
    const QFileInfo folder(args.at(0));
    if (!folder.isDir()) {
        io.err
            << QStringLiteral("%1 is not a configuration folder\n").arg(QDir::toNativeSeparators(args.at(0)));
        return kExitUsage;
    }

    ProjectPaths project;
    project.Conf_Dir = QDir::fromNativeSeparators(folder.absoluteFilePath());
    project.Set_Files();
    // The same separator the Configurator's window reads the lists with on this machine.
    const compiler::BuildReport report =
        compiler::Build_Bank_Files(project, number_reading::Get_Decimal_Sep());
    if (!report.ok()) {
        lang::TextTable english;
        english.Init_Default_Texts();
        io.err << compiler::failureMessage(report, english) << '\n';
        return kExitFound;
    }
    io.out << QStringLiteral("bin/bank1.bin: %1 bytes\n").arg(report.bank1Size)
           << QStringLiteral("bin/bank2.bin: %1 bytes\n").arg(report.bank2Size)
           << QStringLiteral("checksum: %1 (0x%2)\n")
                  .arg(report.checksum)
                  .arg(report.checksum, 8, 16, QLatin1Char('0'));
    return kExitOk;
}

} // namespace cli
