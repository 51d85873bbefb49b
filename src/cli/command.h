#pragma once

#include <QStringList>
#include <QTextStream>

// A subcommand of cx5183-cli. Exit status: 0 success, 1 the subject failed its check, 2 bad arguments,
// an unreadable or refused file, or standard output that cannot be written (the reason goes to err).
namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFound = 1;
constexpr int kExitUsage = 2;

struct Streams
{
    QTextStream &out;
    QTextStream &err;
};

int runLang(const QStringList &args, Streams io);
// compile PROJECT_DIR: writes PROJECT_DIR/bin/bank1.bin and bank2.bin; 1 when the configuration does
// not compile or a bank file cannot be written (then no bank file is written or replaced).
int runCompile(const QStringList &args, Streams io);
// dump FILE [--json] [--bank1 | --bank2] [--show-secrets]: lists a bank file, the key and the
// passwords as "(not shown)", or "(none set)" when empty, unless asked; 1 when the file is no bank of
// that kind or the listing found problems.
int runDump(const QStringList &args, Streams io);
// diff A B [--json]: compares two configuration folders (settings, list rows, then the banks both
// compile to, in memory) or two bank files of one kind, field by field; 0 when equal, 1 when they
// differ, 2 when either cannot be read or compiled or the two cannot be compared.
int runDiff(const QStringList &args, Streams io);

// Loads the project files of PROJECT_DIR as their editors do and validates them as OK would, and
// counts the list rows against what the device holds. Per file one verdict line "FILE: OK" or
// "FILE: <message>", before it any "FILE: warning: <text>" lines; warnings alone fail nothing.
// Also one "FILE: warning: <finding>" line per finding of the TLS material that the device would be
// given (the server set while TLS is on, the enabled known certificates), judged now or at "--at DATE".
// Then a warning for each bank file that no longer holds what the project files compile to.
int runCheck(const QStringList &args, Streams io);
// certs PROJECT_DIR [--json] [--at DATE]: every certificate of the configuration with its summary and
// findings, and the kind and size of the server's key (never the key or its password).
int runCerts(const QStringList &args, Streams io);

// variables export PROJECT_DIR [FILE]: the variables list as CSV, to FILE or the standard output.
// variables import PROJECT_DIR FILE: the list from CSV, validated and written as the editor's OK does;
// 1, and nothing written, when the CSV is refused or a row fails the validation.
int runVariables(const QStringList &args, Streams io);

// report PROJECT_DIR -o FILE [--at DATE]: the commissioning report in English, as PDF or HTML by FILE's
// extension (another extension is a usage error); 1 when FILE cannot be written.
int runReport(const QStringList &args, Streams io);

// history PROJECT_DIR [--json]: the loads recorded in PROJECT_DIR/history, oldest first, its size and
// whether the project files changed since the last load; 1 when a load's description cannot be read.
// With --verify: each entry's files against the record of their sums instead.
int runHistory(const QStringList &args, Streams io);
// history PROJECT_DIR --verify [--json]: per entry each file changed, added or removed since it was
// recorded, "unchanged", or "not recorded" for an entry made before the records; 1 when any changed.
int printHistoryVerification(const QString &projectDir, bool json, Streams io);
// restore PROJECT_DIR LOAD: keeps the current files in the history, then makes the load's project files
// and banks the current ones; 1 when a file cannot be written.
int runRestore(const QStringList &args, Streams io);
// check's warning line per project file changed since the configuration's last load.
void printChangedSinceLastLoad(const QString &projectDir, Streams io);

} // namespace cli
