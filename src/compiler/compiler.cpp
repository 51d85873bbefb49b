#include "compiler/compiler.h"

#include "common/project_paths.h"
#include "compiler/bank2_layout.h"
#include "compiler/project_lists.h"

namespace compiler {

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

} // namespace

CompileResult Compiler::Compile(const ProjectFiles &files, QChar decimalSep)
{
    m_bank.Reset();
    m_iec61850 = TIEC61850();
    m_ntpServer.clear();

    if (const common::Expected<void> loaded = m_bank.Load(files.parGen, m_iec61850, m_ntpServer); !loaded)
        return malformed(files.parGen, loaded.error());
    if (const common::Expected<void> read = Read_Variables(files.variables, decimalSep, m_iec61850); !read)
        return malformed(files.variables, read.error());
    if (const common::Expected<void> read =
            Read_Known_Certificates(files.knownCertificates, m_iec61850.TLS_Data);
        !read)
        return malformed(files.knownCertificates, read.error());

    CompileResult result;
    const qint64 blockSize = bank2::Assign_Addresses(m_iec61850);
    result.bank2Size = bank2::kNtpAreaSize + blockSize;
    if (result.bank2Size > bank2::kCapacity) {
        result.failure = CompileResult::Failure::BankTooLarge;
        return result;
    }

    m_bank.writeU32(bank1::kNtpServerAddress, m_ntpServer.isEmpty() ? 0 : bank2::kBank2Address);
    m_bank.writeU32(bank1::kIec61850BlockAddress, bank2::kBlockAddress);
    result.bank2 = bank2::Ntp_Area(m_ntpServer);
    result.bank2 += bank2::Iec61850_Block(m_iec61850, blockSize);
    m_bank.Seal(result.bank1, 0);
    return result;
}

} // namespace compiler
