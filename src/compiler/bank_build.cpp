/*
 * Compiles a project and, only when compiling succeeds, writes both bank files, folding either
 * step's outcome into one BuildReport. A failed compile copies its failure fields and a failed
 * write sets WriteFailed with its file and reason. Only a successful write fills in bank 1's size
 * and checksum. failureMessage turns a failed report into text in the current language.
 */
#include "compiler/bank_build.h"

#include "common/project_paths.h"
#include "compiler/bank1_layout.h"
#include "compiler/bank2_layout.h"
#include "compiler/bank_files.h"
#include "compiler/compiler.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/device_limits.h"

#include <QDir>
#include <QtEndian>

namespace compiler {

namespace {

BuildReport::Failure buildFailureOf(CompileResult::Failure failure)
{
    // None breaks out to the None return after the switch.
    switch (failure) {
    case CompileResult::Failure::None:
        break;
    case CompileResult::Failure::MalformedFile:
        return BuildReport::Failure::MalformedFile;
    case CompileResult::Failure::BankTooLarge:
        return BuildReport::Failure::BankTooLarge;
    case CompileResult::Failure::TooManyRows:
        return BuildReport::Failure::TooManyRows;
    case CompileResult::Failure::Refused:
        return BuildReport::Failure::Refused;
    }
    return BuildReport::Failure::None;
}

// A failed compile sets only the fields of its failure, so copying them all carries exactly those.
void takeCompileFailure(const CompileResult &compiled, BuildReport &report)
{
    report.failure = buildFailureOf(compiled.failure);
    report.file = compiled.file;
    report.reason = compiled.reason;
    report.rowsInFile = compiled.rowsInFile;
    report.refusal = compiled.refusal;
}

} // namespace

BuildReport Build_Bank_Files(const ProjectPaths &project, QChar decimalSep, const common::SaveDevice &device)
{
    BuildReport report;
    Compiler compiler;
    const CompileResult compiled = compiler.Compile(ProjectFiles::of(project), decimalSep);
    // Copied before the success check so a BankTooLarge message can give the size that did not
    // fit.
    report.bank2Size = compiled.bank2Size;
    if (!compiled.ok()) {
        takeCompileFailure(compiled, report);
        return report;
    }

    // Reached only after a fully successful compile, so a failed compile writes nothing.
    const WriteResult written = Write_Bank_Files(project.Conf_Dir, compiled.bank1, compiled.bank2, device);
    if (!written.ok) {
        report.failure = BuildReport::Failure::WriteFailed;
        report.file = written.file;
        report.reason = written.reason;
        return report;
    }
    report.bank1Size = compiled.bank1.size();
    // The little-endian word at 0x7FC, the last four of bank 1's 2048 bytes.
    report.checksum = qFromLittleEndian<quint32>(compiled.bank1.constData() + bank1::kChecksum);
    return report;
}

QString failureMessage(const BuildReport &report, const lang::TextTable &texts,
                       const std::function<QString(const QString &)> &quote)
{
    // With no quote function each part is used as it stands.
    const auto given = [&quote](const QString &text) { return quote ? quote(text) : text; };
    const QString file = given(QDir::toNativeSeparators(report.file));
    switch (report.failure) {
    case BuildReport::Failure::None:
        break;
    case BuildReport::Failure::MalformedFile:
        return texts[lang::TextId::ProjectFileNotReadable] + file + u'\n' + given(report.reason);
    case BuildReport::Failure::BankTooLarge:
        return texts[lang::TextId::Bank2TooLarge] + QString::number(report.bank2Size);
    case BuildReport::Failure::TooManyRows:
        return texts[lang::TextId::TooManyRows] + QString::number(report.rowsInFile) + u'\n' + file;
    case BuildReport::Failure::WriteFailed:
        return texts[lang::TextId::FileNotSaved] + file + u'\n' + given(report.reason);
    case BuildReport::Failure::Refused:
        // The refusal is built from texts so it follows the current language.
        return texts[lang::TextId::ConfigurationNotCompiled] + file + u'\n' + given(report.refusal(texts));
    }
    // Reached for None: a successful build has no message.
    return QString();
}

} // namespace compiler
