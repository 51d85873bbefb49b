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

// Loads the project files of PROJECT_DIR as their editors do and validates them as OK would.
int runCheck(const QStringList &args, Streams io);

} // namespace cli
