#include "app/commissioning_report.h"
#include "app/last_load.h"
#include "app/report/report_files.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "cli/assessment_time.h"
#include "cli/command.h"
#include "common/folder_names.h"
#include "common/integer_text.h"
#include "common/number_reading.h"
#include "common/printable_text.h"
#include "common/program_folders.h"
#include "lang/language_loader.h"
#include "lang/language_locale.h"
#include "lang/text_table.h"
#include "update/dotted_address.h"
#include "update/load_history.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace cli {

namespace {

const QString kUsage = QStringLiteral(
    "Usage: cx5183-cli report PROJECT_DIR|HISTORY_ENTRY_DIR -o FILE.pdf|FILE.html\n"
    "                         [--at YYYY-MM-DD] [--language NAME]\n"
    "                         [--device-address A.B.C.D | --device-address-from SETTINGS.xml]\n"
    "HISTORY_ENTRY_DIR, a load folder of a configuration's history, reports what that load sent.\n"
    "NAME is a language file of the program's LANGUAGE folder without .lng (Italiano, Deutsch...);\n"
    "English by default. Dates and numbers are written as that language writes them.\n");

// Takes "NAME VALUE" out of args: nothing when NAME is missing, an empty value when it has none.
std::optional<QString> takeOption(QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= args.size()) {
        args.remove(at);
        return QString();
    }
    QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

struct DeviceAddress
{
    QString address;
    QString error; // set when the option's value is unusable
};

// The device address the report names: given as it is, read from a Configurator's settings file the
// user names (left as it is, whatever it holds), or none. Nothing else is read: the report only reads.
DeviceAddress deviceAddressOf(QStringList &args)
{
    const std::optional<QString> given = takeOption(args, QStringLiteral("--device-address"));
    const std::optional<QString> settings = takeOption(args, QStringLiteral("--device-address-from"));
    if (given && settings)
        return {{}, QStringLiteral("Give --device-address or --device-address-from, not both\n")};
    if (given) {
        const std::optional<QStringList> octets = update::splitDottedAddress(*given);
        if (!octets || octets->size() != 4)
            return {{},
                    QStringLiteral("Not a device address: %1\n").arg(common::withControlsEscaped(*given))};
        QStringList numbers;
        for (const QString &octet : *octets)
            numbers.append(QString::number(common::readIntegerText(octet, 0)));
        return {numbers.join(u'.'), {}};
    }
    if (!settings)
        return {};
    if (settings->isEmpty())
        return {{}, QStringLiteral("--device-address-from needs a file\n")};
    Workspace workspace;
    const settings_file::ReadResult read = settings_file::readNamedFile(*settings, workspace);
    if (!read.unreadableReason.isEmpty())
        return {{},
                QStringLiteral("Cannot read %1: %2\n")
                    .arg(common::withControlsEscaped(QDir::toNativeSeparators(*settings)),
                         common::withControlsEscaped(read.unreadableReason))};
    return {workspace.Last_IP_Address, {}};
}

struct ReportLanguage
{
    lang::TextTable texts;
    QLocale locale;
    QString error; // set when the language cannot be had
};

// The texts of the language file NAME in the LANGUAGE folder beside the program, and the form of its
// dates and numbers; English (with or without its file) when no name is given.
void loadLanguage(const std::optional<QString> &name, ReportLanguage &language)
{
    ProgramFolders folders;
    folders.setProgramDir(startup::programDirOfExecutable());
    const QString wanted = name.value_or(lang::kEnglish);
    const QString path = lang::languageFilePath(folders.Language_Dir, wanted);
    const bool english = wanted == lang::kEnglish;
    if (wanted.isEmpty() || !common::staysInsideFolder(wanted) || (!english && !QFileInfo(path).isFile())) {
        language.error = QStringLiteral("Unknown language: %1 (no %2)\n")
                             .arg(common::withControlsEscaped(wanted),
                                  common::withControlsEscaped(QDir::toNativeSeparators(path)));
        return;
    }
    const lang::LanguageLoad loaded = lang::Load_Language(folders.Language_Dir, wanted, language.texts);
    if (!loaded.unreadable.isEmpty()) {
        language.error = QStringLiteral("Cannot read %1\n")
                             .arg(common::withControlsEscaped(loaded.unreadable).replace(u'\n', u' '));
        return;
    }
    language.locale = lang::localeOfLanguage(wanted);
}

} // namespace

int runReport(const QStringList &arguments, Streams io)
{
    QStringList args = arguments;
    const AssessmentTime time = takeAssessmentTime(args);
    const QString output = takeOption(args, QStringLiteral("-o")).value_or(QString());
    const DeviceAddress device = deviceAddressOf(args);
    const std::optional<QString> languageName = takeOption(args, QStringLiteral("--language"));
    if (!time.error.isEmpty() || !device.error.isEmpty() || output.isEmpty() || args.size() != 1 ||
        args.first().isEmpty() || !report::formatOf(output)) {
        io.err << time.error << device.error << kUsage;
        return kExitUsage;
    }
    ReportLanguage language;
    loadLanguage(languageName, language);
    if (!language.error.isEmpty()) {
        io.err << language.error;
        return kExitUsage;
    }
    const QFileInfo folder(args.first());
    if (!folder.isDir()) {
        io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(args.first()));
        return kExitUsage;
    }
    report::ReportInput input;
    input.confDir = QDir::fromNativeSeparators(folder.absoluteFilePath());
    input.confName = update::history::isLoadFolder(input.confDir)
                         ? last_load::loadReportName(input.confDir, language.texts, language.locale)
                         : folder.fileName();
    input.now = QDateTime::currentDateTime();
    input.judgedAt = time.now;
    input.lastDeviceAddress = device.address;
    input.decimalSep = number_reading::Get_Decimal_Sep();
    input.locale = language.locale;
    const common::Expected<report::CommissioningReport> built = report::buildReport(input, language.texts);
    if (!built) {
        io.err << QStringLiteral("Cannot read %1\n").arg(common::withControlsEscaped(built.error()));
        return kExitUsage;
    }
    if (const common::Expected<void> saved = report::saveReport(output, *built); !saved) {
        io.err
            << QStringLiteral("Cannot write %1: %2\n").arg(QDir::toNativeSeparators(output), saved.error());
        return kExitFound;
    }
    io.out << QStringLiteral("%1: report written\n").arg(QDir::toNativeSeparators(output))
           << common::withControlsEscaped(built->statement) << '\n';
    return kExitOk;
}

} // namespace cli
