#pragma once

#include "compiler/compiler_records.h"
#include "compiler/parameter_bank.h"

#include <QByteArray>
#include <QString>

struct ProjectPaths;

namespace compiler {

// The three project files of one configuration.
struct ProjectFiles
{
    QString parGen;
    QString variables;
    QString knownCertificates;

    static ProjectFiles of(const ProjectPaths &project);
};

struct CompileResult
{
    enum class Failure {
        None,
        MalformedFile, // file and reason name the project file and the parser's reason
        BankTooLarge,  // bank2Size is the size the configuration would need
    };

    Failure failure = Failure::None;
    QString file;
    QString reason;
    qint64 bank2Size = 0;
    QByteArray bank1; // always 2048 bytes after a successful compile
    QByteArray bank2; // 1024 + the IEC 61850 block

    bool ok() const { return failure == Failure::None; }
};

// Turns the project files of one configuration into the two banks. Every compile starts from the
// reset values, so nothing of an earlier compile survives into the next one. decimalSep is the one
// decimal separator the lists are read with besides "."; the caller decides whose it is, so the banks
// depend on the files and that choice alone.
class Compiler
{
public:
    CompileResult Compile(const ProjectFiles &files, QChar decimalSep);

    // The records of the latest compile, as laid out in bank 2.
    const TIEC61850 &settings() const { return m_iec61850; }
    const QString &ntpServer() const { return m_ntpServer; }

private:
    ParameterBank m_bank;
    TIEC61850 m_iec61850;
    QString m_ntpServer;
};

} // namespace compiler
