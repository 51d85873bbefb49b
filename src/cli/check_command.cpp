#include "cli/assessment_time.h"
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/tls_warnings.h"
#include "common/file_read.h"
#include "common/number_reading.h"
#include "common/printable_text.h"
#include "compiler/stale_banks.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/certificate_keys.h"
#include "settings/known_certificates_switch.h"
#include "settings/pargen_file.h"
#include "settings/pargen_validation.h"
#include "settings/server_set_texts.h"
#include "tables/certificates_check.h"
#include "tables/certificates_table.h"
#include "tables/list_reading.h"
#include "tables/variables_check.h"
#include "tables/variables_table.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace cli {

namespace {

const QString kCheckUsage = QStringLiteral("Usage: cx5183-cli check PROJECT_DIR [--at YYYY-MM-DD]\n");

// One project file: read the way its editor reads it, then validated the way its OK button validates.
// The result is the reason it fails, or nothing when it passes.
struct FileCheck
{
    QString fileName;
    std::function<std::optional<QString>(const QString &path)> run;
    QString whenMissing; // a warning when the file is missing; empty when a missing file is usual
    // What the file's editor would warn about without refusing it; nothing to say for most files.
    std::function<QStringList(const QString &path)> warnings = [](const QString &) { return QStringList(); };
};

// What the TLS material is judged with and at, and the English texts its findings are told in.
struct CheckContext
{
    tls::EngineSource engine;
    QDateTime now;
    lang::TextTable texts;
};

std::optional<QString> checkParGen(const QString &path, const CheckContext &context)
{
    const settings::ParGenLoad load = settings::loadParGen(path);
    if (load.status == settings::ParGenLoad::Status::Unreadable)
        return load.error;
    if (const std::optional<lang::TextId> message = settings::Controllo_Dati(load.values))
        return lang::defaultText(*message);
    if (const auto text = settings::firstDeviceTextFailure(load.values))
        return text->message(context.texts);
    if (const auto key =
            settings::keyInCertificateField(settings::serverSetTexts(load.values), context.engine))
        return key->message(context.texts);
    return std::nullopt;
}

// Only known certificates accepted and none enabled: no client can connect. A list that cannot be read
// says so at its own check.
QStringList lockOutWarning(const settings::ParameterValues &values, const QString &parGenPath,
                           const CheckContext &context)
{
    const tables::ListReading list =
        tables::readListFile(QFileInfo(parGenPath).dir().filePath(tables::certificates::kFileName),
                             tables::certificates::layout());
    if (!list.load.ok || !settings::locksOutEveryClient(
                             values, tables::certificates::anyCertificateEnabled(tables::deviceGrid(list))))
        return {};
    return {context.texts[lang::TextId::NoKnownCertificateEnabled]};
}

std::optional<QString> verdictOf(const QString &verdict)
{
    if (verdict == QLatin1String("OK"))
        return std::nullopt;
    return verdict;
}

QStringList parGenWarnings(const QString &path, const CheckContext &context)
{
    const settings::ParGenLoad load = settings::loadParGen(path);
    if (load.status == settings::ParGenLoad::Status::Unreadable)
        return {};
    QStringList lines;
    for (const settings::SwitchDisagreement &disagreement : load.switches)
        lines.append(disagreement.message(context.texts));
    return lines + serverSetWarnings(load.values, context.engine, context.now, context.texts) +
           lockOutWarning(load.values, path, context);
}

QStringList knownCertificatesWarnings(const QString &path, const CheckContext &context)
{
    const tables::ListReading reading = tables::readListFile(path, tables::certificates::layout());
    if (!reading.load.ok)
        return {};
    return tables::notCompiledWarnings(reading, tables::certificates::kCertificate, context.texts) +
           knownCertificateWarnings(tables::deviceGrid(reading), context.engine, context.now, context.texts);
}

QList<FileCheck> fileChecks(const CheckContext &context)
{
    return {
        {QStringLiteral("ParGen.xml"), [&context](const QString &path) { return checkParGen(path, context); },
         QStringLiteral("the file is missing; the defaults apply"),
         [&context](const QString &path) { return parGenWarnings(path, context); }},
        {tables::variables::kFileName,
         [](const QString &path) { return verdictOf(tables::variables::checkVariablesFile(path)); },
         QString(), tables::variables::variablesWarnings},
        {tables::certificates::kFileName,
         [&context](const QString &path) {
             return verdictOf(tables::certificates::checkCertificatesFile(path, context.engine));
         },
         QString(), [&context](const QString &path) { return knownCertificatesWarnings(path, context); }},
    };
}

enum class Verdict { Passed, Failed, Unusable };

Verdict checkFile(const FileCheck &check, const QDir &projectDir, Streams io)
{
    const QString path = projectDir.filePath(check.fileName);
    const QString prefix = check.fileName + QStringLiteral(": ");
    if (!check.whenMissing.isEmpty() && !QFileInfo::exists(path))
        io.out << prefix << QStringLiteral("warning: ") << check.whenMissing << '\n';
    if (const std::optional<QString> unusable = unusableFile(path, common::kXmlFileCap)) {
        io.out << prefix << QStringLiteral("cannot be read: ") << *unusable << '\n';
        io.err << QStringLiteral("Cannot read %1: %2\n").arg(QDir::toNativeSeparators(path), *unusable);
        return Verdict::Unusable;
    }
    // Warnings and verdicts quote the files: a value or a subject may hold control characters.
    for (const QString &warning : check.warnings(path))
        io.out << prefix << QStringLiteral("warning: ") << common::withControlsEscaped(warning) << '\n';
    const std::optional<QString> failure = check.run(path);
    io.out << prefix << common::withControlsEscaped(failure.value_or(QStringLiteral("OK"))) << '\n';
    return failure ? Verdict::Failed : Verdict::Passed;
}

} // namespace

int runCheck(const QStringList &arguments, Streams io)
{
    QStringList args = arguments;
    const AssessmentTime time = takeAssessmentTime(args);
    if (!time.error.isEmpty() || args.size() != 1 || args.first().isEmpty()) {
        io.err << time.error << kCheckUsage;
        return kExitUsage;
    }
    const QDir projectDir(args.first());
    if (!QFileInfo(args.first()).isDir()) {
        io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(args.first()));
        return kExitUsage;
    }
    CheckContext context{tls::programEngine(), time.now, {}};
    context.texts.Init_Default_Texts();
    bool failed = false;
    bool unusable = false;
    for (const FileCheck &check : fileChecks(context)) {
        const Verdict verdict = checkFile(check, projectDir, io);
        failed = failed || verdict == Verdict::Failed;
        unusable = unusable || verdict == Verdict::Unusable;
    }
    if (unusable)
        return kExitUsage;
    // Banks from an earlier compile would put an older configuration into the device.
    for (const QString &stale : compiler::staleBankFiles(
             QDir::fromNativeSeparators(projectDir.absolutePath()), number_reading::Get_Decimal_Sep()))
        io.out << stale << QStringLiteral(": warning: does not match the project files; compile again\n");
    printChangedSinceLastLoad(QDir::fromNativeSeparators(projectDir.absolutePath()), io);
    return failed ? kExitFound : kExitOk;
}

} // namespace cli
