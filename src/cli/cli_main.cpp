#include "cli/command.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: cx5183-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Companion tool of the CX5183 Configurator.\n"
    "\n"
    "Commands:\n"
    "  lang template      print a language file holding every English text, the start of a\n"
    "                     translation\n"
    "  lang apply FILE    load FILE as the Configurator would and print every text that then\n"
    "                     differs from English: index, tab, text (\\\\ \\t \\r \\n escaped)\n"
    "  lang check FILE    list every line of FILE that sets nothing and why, and indices set\n"
    "                     twice; exit status 1 when it finds any\n"
    "  check PROJECT_DIR  load the project files of PROJECT_DIR as the Configurator does and\n"
    "                     validate them as its OK button does: one line per file, \"OK\" or\n"
    "                     the first failure; exit status 1 when a file fails\n"
    "\n"
    "Exit status: 0 success, 1 a check found problems, 2 bad arguments or unreadable file.\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    cli::Streams io{out, err};

    QStringList args = application.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("lang"))
        return cli::runLang(args, io);
    if (command == QLatin1String("check"))
        return cli::runCheck(args, io);
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        out << kUsage;
        return cli::kExitOk;
    }
    err << (command.isEmpty() ? QStringLiteral("No command given.\n")
                              : QStringLiteral("Unknown command \"%1\".\n").arg(command))
        << kUsage;
    return cli::kExitUsage;
}
