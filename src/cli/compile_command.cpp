#include "cli/command.h"
#include "cli/input_file.h"
#include "common/file_read.h"
#include "common/number_reading.h"
#include "common/printable_text.h"
#include "common/project_paths.h"
#include "compiler/bank_build.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

const QString kCompileUsage = QStringLiteral("Usage: cx5183-cli compile PROJECT_DIR\n");

// A file that cannot be read at all is a problem of the command line's subject, not of the
// configuration: it is reported before anything is compiled. Missing files give defaults, and a
// folder without any project file most likely is the wrong folder: that is said, not refused.
bool projectFilesUsable(const ProjectPaths &project, Streams io)
{
    bool anyPresent = false;
    for (const QString &path :
         {project.File_ParGen, project.File_IEC61850_Variables, project.File_TLS_Known_Cert}) {
        anyPresent = anyPresent || QFileInfo::exists(path);
        if (const std::optional<QString> unusable = unusableFile(path, common::kXmlFileCap)) {
            io.err << QStringLiteral("Cannot read %1: %2\n").arg(QDir::toNativeSeparators(path), *unusable);
            return false;
        }
    }
    if (!anyPresent)
        io.err << QStringLiteral("warning: %1 holds none of ParGen.xml, IEC61850_Variables.xml and "
                                 "TLS_Known_Cert.xml; the defaults are compiled\n")
                      .arg(QDir::toNativeSeparators(project.Conf_Dir));
    return true;
}

} // namespace

int runCompile(const QStringList &args, Streams io)
{
    if (args.size() != 1 || args.first().isEmpty()) {
        io.err << kCompileUsage;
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
    if (!projectFilesUsable(project, io))
        return kExitUsage;
    // The same separator the Configurator's window reads the lists with on this machine.
    const compiler::BuildReport report =
        compiler::Build_Bank_Files(project, number_reading::Get_Decimal_Sep());
    if (!report.ok()) {
        lang::TextTable english;
        english.Init_Default_Texts();
        // Only what the files and the system gave is escaped: the message's own line breaks stay.
        io.err << compiler::failureMessage(report, english, common::withControlsEscaped) << '\n';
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
