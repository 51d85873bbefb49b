/*
 * Compile resets its bank and records, loads the settings file into bank 1 and the IEC 61850
 * records, then reads and judges the variables list and the known-certificates list. It stops at
 * the first failure and returns a CompileResult built by the helpers below. The list rows are
 * appended to the records only after every check has passed. Bank 2 addresses are then assigned
 * and its size is checked against capacity. The two bank 2 addresses are written into bank 1
 * before Seal copies it into the result, so both banks come from one compile.
 */
#include "compiler/compiler.h"

#include "common/project_paths.h"
#include "compiler/bank2_layout.h"
#include "compiler/project_lists.h"
#include "settings/certificate_keys.h"
#include "tables/certificates_check.h"
#include "tables/certificates_table.h"
#include "tables/device_limits.h"
#include "tables/variables_check.h"
#include "tables/variables_table.h"

namespace compiler {

// Takes the three paths a compile reads from the project's paths, in the order of ProjectFiles'
// fields.
ProjectFiles ProjectFiles::of(const ProjectPaths &project)
{
    return {project.File_ParGen, project.File_IEC61850_Variables, project.File_TLS_Known_Cert};
}

namespace {

CompileResult malformed(const QString &file, const QString &reason)
{
    CompileResult result;
    result.failure = CompileResult::Failure::MalformedFile;
    result.file = file;
    result.reason = reason;
    return result;
}

CompileResult tooManyRows(const QString &file, int rows)
{
    CompileResult result;
    result.failure = CompileResult::Failure::TooManyRows;
    result.file = file;
    result.rowsInFile = rows;
    return result;
}

// The message is kept as a function of the text table, so the caller words the refusal in whatever
// language it shows.
CompileResult refused(const QString &file, std::function<QString(const lang::TextTable &)> message)
{
    CompileResult result;
    result.failure = CompileResult::Failure::Refused;
    result.file = file;
    result.refusal = std::move(message);
    return result;
}

// The failure that ends the compile at a list that does not parse or holds more rows than the device.
std::optional<CompileResult> unreadableList(const QString &path, const tables::ListReading &reading,
                                            int limit)
{
    // A list that does not parse is reported as malformed even when its row count also exceeds
    // limit.
    if (!reading.load.ok)
        return malformed(path, reading.load.error);
    // Exactly limit rows passes and one more is refused; with a limit of 100, a file of 101 rows
    // gives TooManyRows.
    if (reading.load.rowsInFile > limit)
        return tooManyRows(path, reading.load.rowsInFile);
    return std::nullopt;
}

} // namespace

CompileResult Compiler::Compile(const ProjectFiles &files, QChar decimalSep)
{
    // All three members are reset first, so no value of an earlier compile remains, whichever step
    // ends this one.
    m_bank.Reset();
    m_iec61850 = TIEC61850();
    m_ntpServer.clear();

    if (const common::Expected<void> loaded = m_bank.Load(files.parGen, m_iec61850, m_ntpServer); !loaded)
        return malformed(files.parGen, loaded.error());
    // A text the device could not store as it is refuses the compile even though the file loaded.
    if (const std::optional<settings::DeviceTextFailure> &text = m_bank.textFailure())
        return refused(files.parGen,
                       [failure = *text](const lang::TextTable &texts) { return failure.message(texts); });
    // The certificate fields as bank 2 would hold them.
    const tls::ServerSetTexts certificateFields{
        {}, {}, m_iec61850.TLS_Data.Server_Cert.Certificate, m_iec61850.TLS_Data.Root_Cert.Certificate};
    // Only the server and root certificate fields are searched for a private key here; the
    // known-certificate rows are judged with their list below.
    if (const auto key = settings::keyInCertificateField(certificateFields, m_engine))
        return refused(files.parGen,
                       [key = *key](const lang::TextTable &texts) { return key.message(texts); });

    const tables::ListReading variables = tables::readListFile(files.variables, tables::variables::layout());
    if (auto failed = unreadableList(files.variables, variables, tables::kDeviceVariables))
        return *failed;
    // decimalSep reaches both the check and the append below, so numbers are judged and stored
    // with the same separator.
    if (auto failure = tables::variables::firstListFailure(variables, decimalSep))
        return refused(files.variables, failure->message);
    const tables::ListReading certificates =
        tables::readListFile(files.knownCertificates, tables::certificates::layout());
    if (auto failed = unreadableList(files.knownCertificates, certificates, tables::kDeviceKnownCertificates))
        return *failed;
    if (auto failure = tables::certificates::firstListFailure(certificates, m_engine))
        return refused(files.knownCertificates, failure->message);
    // Rows reach the records only after both lists have passed, so a refused certificates list
    // leaves no variables appended.
    appendVariables(variables, decimalSep, m_iec61850);
    appendKnownCertificates(certificates, m_iec61850.TLS_Data);

    CompileResult result;
    // Assign_Addresses returns the size of the IEC 61850 block; bank 2 is the NTP area followed by
    // that block.
    const qint64 blockSize = bank2::Assign_Addresses(m_iec61850);
    result.bank2Size = bank2::kNtpAreaSize + blockSize;
    // On BankTooLarge, bank1 and bank2 stay empty and bank2Size tells how much the configuration
    // would need.
    if (result.bank2Size > bank2::kCapacity) {
        result.failure = CompileResult::Failure::BankTooLarge;
        return result;
    }

    // An empty NTP server name leaves the NTP address in bank 1 at 0, although the NTP area is
    // still placed at the start of bank 2.
    m_bank.writeU32(bank1::kNtpServerAddress, m_ntpServer.isEmpty() ? 0 : bank2::kBank2Address);
    m_bank.writeU32(bank1::kIec61850BlockAddress, bank2::kBlockAddress);
    result.bank2 = bank2::Ntp_Area(m_ntpServer);
    result.bank2 += bank2::Iec61850_Block(m_iec61850, blockSize);
    // Sealing comes last, so the copy in result.bank1 holds the two addresses written above.
    m_bank.Seal(result.bank1, 0);
    return result;
}

} // namespace compiler
