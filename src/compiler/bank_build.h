#pragma once

#include "common/safe_save.h"

#include <QString>
#include <functional>

struct ProjectPaths;

namespace lang {
class TextTable;
}

// The one road from a configuration to its bank files, taken by the main window's device update and
// by cx5183-cli compile alike.
namespace compiler {

struct BuildReport
{
    enum class Failure {
        None,
        MalformedFile, // a project file does not parse; nothing written
        BankTooLarge,  // bank 2 would not fit the device; nothing written
        TooManyRows,   // a list holds more rows (rowsInFile) than the device takes; nothing written
        WriteFailed,   // a bank file or the bin folder could not be written; no bank file replaced
        Refused,       // a value of file would reach the device cut, changed or unchecked; nothing written
    };

    Failure failure = Failure::None;
    QString file; // the file or folder concerned, "/" separated
    QString reason;
    qint64 bank1Size = 0;
    qint64 bank2Size = 0; // also set when the bank is too large
    quint32 checksum = 0;
    int rowsInFile = 0;
    std::function<QString(const lang::TextTable &)> refusal;

    bool ok() const { return failure == Failure::None; }
};

// Compiles the configuration in project.Conf_Dir, reading its lists with decimalSep, and writes
// bin/bank1.bin and bin/bank2.bin into its folder.
BuildReport Build_Bank_Files(const ProjectPaths &project, QChar decimalSep,
                             const common::SaveDevice &device = {});

// The message for a failed build, in the current language, naming the file and the reason. Each part
// that is not the program's own text (the path, the system's or the parser's reason, the refusal that
// quotes a value) goes through quote, which the companion tool gives the terminal's escaping: the
// message's own line breaks stay line breaks.
QString failureMessage(const BuildReport &report, const lang::TextTable &texts,
                       const std::function<QString(const QString &)> &quote = {});

} // namespace compiler
