/*
 * Implements the "variables" command of the command-line tool. runVariables checks the arguments
 * and the project folder, then hands off to runExport or runImport. Export reads the project's
 * variables file through the table layout and cuts it to the layout's capacity. It then writes the
 * CSV either to standard output as raw bytes or to a file through a replacing save. Import reads a
 * size-capped CSV and refuses it on a parse problem or on the first list failure. It then prints
 * placement warnings, saves the grid as the table file and reports the row count. Every message
 * built from file content passes through withControlsEscaped before it is printed.
 */
#include "cli/command.h"
#include "cli/input_file.h"
#include "common/file_read.h"
#include "common/number_reading.h"
#include "common/printable_text.h"
#include "common/safe_save.h"
#include "common/trim.h"
#include "lang/text_table.h"
#include "tables/table_file.h"
#include "tables/variable_warnings.h"
#include "tables/variables_check.h"
#include "tables/variables_csv.h"
#include "tables/variables_table.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

using namespace tables::variables;
using common::withControlsEscaped;

const QString kVariablesUsage = QStringLiteral("Usage: cx5183-cli variables export PROJECT_DIR [FILE]\n"
                                               "       cx5183-cli variables import PROJECT_DIR FILE\n");

// A table filled with its default texts; the problem and warning messages below are worded from
// it.
lang::TextTable englishTexts()
{
    lang::TextTable english;
    english.Init_Default_Texts();
    return english;
}

int runExport(const QDir &project, const QString &target, Streams io)
{
    const QString path = project.filePath(kFileName);
    // Any reason unusableFile gives stops the export before parsing, with exit code kExitUsage. A
    // file that is read but cannot be parsed gives kExitFound instead.
    if (const std::optional<QString> unusable = unusableFile(path, common::kXmlFileCap)) {
        io.err << QStringLiteral("Cannot read %1: %2\n").arg(QDir::toNativeSeparators(path), *unusable);
        return kExitUsage;
    }
    const tables::ListReading reading = tables::readListFile(path, layout());
    const tables::TableLoad &load = reading.load;
    if (!load.ok) {
        io.err << QStringLiteral("Cannot read %1: %2\n")
                      .arg(QDir::toNativeSeparators(path), withControlsEscaped(load.error));
        return kExitFound;
    }
    // Example: a file of 300 rows with a capacity of 256 exports 256 rows and prints the warning
    // below.
    const int rows = qMin(load.rowsInFile, layout().capacity());
    if (load.rowsInFile > rows)
        io.err << QStringLiteral("warning: %1 holds %2 rows; the first %3, which the Configurator shows, "
                                 "are exported\n")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(load.rowsInFile)
                      .arg(rows);
    // Enable as the device reads it: a row the device does not get is exported unticked.
    const QByteArray csv = exportCsv(tables::deviceGrid(reading), rows);
    // With no FILE argument, args.value(2) is an empty string, so the CSV goes to standard output.
    if (target.isEmpty()) {
        // As bytes: decoding would drop the byte-order mark that tells a spreadsheet the text is UTF-8.
        io.out.flush();
        io.out.device()->write(csv);
        return kExitOk;
    }
    if (const common::Expected<void> saved = common::saveFileSafely(target, csv); !saved) {
        io.err
            << QStringLiteral("Cannot write %1: %2\n").arg(QDir::toNativeSeparators(target), saved.error());
        return kExitUsage;
    }
    return kExitOk;
}

// Starts at row 0 and steps down while the next row's name, trimmed of controls, is not empty. Row
// 0 itself is never counted. Example: names at rows 1 and 2 and a blank at row 3 give 2.
int rowsToSave(const tables::GridModel &grid)
{
    int rows = 0;
    while (rows + 1 < grid.rowCount() && !common::trimControl(grid.text(rows + 1, kName)).isEmpty())
        ++rows;
    return rows;
}

int runImport(const QDir &project, const QString &source, Streams io)
{
    // An unreadable or oversize file ends the import here with kExitUsage.
    const std::optional<QByteArray> content = readInputFile(source, common::kCsvFileCap, io);
    if (!content)
        return kExitUsage;
    const lang::TextTable english = englishTexts();
    const CsvImport imported = importCsv(*content);
    // A CSV that cannot be turned into a grid stops before the project file is touched.
    if (imported.problem) {
        io.err << QDir::toNativeSeparators(source) << QStringLiteral(": ")
               << withControlsEscaped(imported.problem->message(english)) << '\n';
        return kExitFound;
    }
    // Refused, not cut: rows below a blank name would be dropped by the save.
    if (const auto failure = firstListFailure(readingOf(imported), number_reading::Get_Decimal_Sep())) {
        io.err << QDir::toNativeSeparators(source) << QStringLiteral(": ")
               << withControlsEscaped(failure->message(english)) << '\n';
        return kExitFound;
    }
    const QString path = project.filePath(kFileName);
    // Warnings never stop the import; they go to standard output under the project file's name.
    for (const Warning &warning :
         findWarnings(placementsOf(imported.grid, number_reading::Get_Decimal_Sep())))
        io.out << kFileName << QStringLiteral(": warning: ") << withControlsEscaped(warning.message(english))
               << '\n';
    if (const common::Expected<void> saved = tables::saveTableFile(path, layout(), imported.grid); !saved) {
        io.err << QStringLiteral("Cannot write %1: %2\n").arg(QDir::toNativeSeparators(path), saved.error());
        return kExitFound;
    }
    // The count comes from rowsToSave, the rows up to the first blank name, not from the grid's
    // row count.
    io.out << kFileName << QStringLiteral(": %1 rows written\n").arg(rowsToSave(imported.grid));
    return kExitOk;
}

} // namespace

// args[0] is the action, args[1] the project folder and args[2] the file. Export takes two or
// three arguments, import exactly three. Example: "import P" alone is a usage error.
int runVariables(const QStringList &args, Streams io)
{
    const QString action = args.value(0);
    const bool exporting = action == QLatin1String("export") && (args.size() == 2 || args.size() == 3);
    const bool importing = action == QLatin1String("import") && args.size() == 3;
    // args.at(1) is reached only when exporting or importing holds, and both need at least two
    // arguments.
    if ((!exporting && !importing) || args.at(1).isEmpty()) {
        io.err << kVariablesUsage;
        return kExitUsage;
    }
    if (!QFileInfo(args.at(1)).isDir()) {
        io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(args.at(1)));
        return kExitUsage;
    }
    const QDir project(args.at(1));
    if (exporting)
        return runExport(project, args.value(2), io);
    return runImport(project, args.at(2), io);
}

} // namespace cli
