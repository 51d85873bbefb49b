#pragma once

#include "compiler/compiler_records.h"
#include "compiler/parameter_bank.h"
#include "tls/engine.h"

#include <QByteArray>
#include <QString>
#include <functional>

struct ProjectPaths;

namespace lang {
class TextTable;
}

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
        TooManyRows,   // file names the list that holds rowsInFile rows, more than the device takes
        Refused,       // a value of file would reach the device cut, changed or unchecked; refusal says which
    };

    Failure failure = Failure::None;
    QString file;
    QString reason;
    qint64 bank2Size = 0;
    int rowsInFile = 0;
    std::function<QString(const lang::TextTable &)> refusal; // the first failure, as check tells it
    QByteArray bank1;                                        // always 2048 bytes after a successful compile
    QByteArray bank2;                                        // 1024 + the IEC 61850 block

    bool ok() const { return failure == Failure::None; }
};

// Turns the project files of one configuration into the two banks. Every compile starts from the
// reset values, so nothing of an earlier compile survives into the next one. The lists are read
// through their one reading and judged as the check judges them: a list that fails, or a text the
// device cannot store as it is, refuses the compile rather than reach the device cut or unchecked, and so
// does a private key in a certificate field or row, which must never reach the banks. decimalSep
// is the one decimal separator the lists are read with besides "."; the caller decides whose it is, so the
// banks depend on the files and that choice alone.
class Compiler
{
public:
    CompileResult Compile(const ProjectFiles &files, QChar decimalSep);

    // What tells a private key in base64 without armour from a certificate; the module beside the
    // program unless a test gives another. Loaded only for such a text.
    void setTlsEngine(tls::EngineSource engine) { m_engine = std::move(engine); }

    // The records of the latest compile, as laid out in bank 2.
    const TIEC61850 &settings() const { return m_iec61850; }
    const QString &ntpServer() const { return m_ntpServer; }

private:
    tls::EngineSource m_engine = tls::programEngine();
    ParameterBank m_bank;
    TIEC61850 m_iec61850;
    QString m_ntpServer;
};

} // namespace compiler
