#pragma once

#include <QStringList>
#include <QTextStream>

// A subcommand of cx5183-cli. Exit status: 0 success, 1 the subject failed its check, 2 bad arguments
// or an unreadable file (the reason goes to err).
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
// dump FILE [--json] [--bank1 | --bank2]: lists a bank file; 1 when the listing found problems.
int runDump(const QStringList &args, Streams io);

// Loads the project files of PROJECT_DIR as their editors do and validates them as OK would.
int runCheck(const QStringList &args, Streams io);

// Validates IEC61850_Variables.xml of the project folder with the variables editor's rules and prints

} // namespace cli
