#pragma once

#include <QStringList>
#include <QTextStream>

// A subcommand of cx5183-cli. Exit status: 0 success, 1 the subject failed its check, 2 bad arguments
// or an unreadable file (the reason goes to err).
namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFound = 1;
constexpr int kExitUsage = 2;

struct Streams {
    QTextStream &out;
    QTextStream &err;
};

int runLang(const QStringList &args, Streams io);

// Validates IEC61850_Variables.xml of the project folder with the variables editor's rules and prints
// "IEC61850_Variables.xml: OK" or the problem; returns kExitOk or kExitFound.
int checkVariables(const QString &projectDir, Streams io);

} // namespace cli
