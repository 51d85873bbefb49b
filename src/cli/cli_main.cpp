#include "cli/command.h"
#include "cli/standard_streams.h"
#include "common/program_info.h"
#include "common/program_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#endif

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
    "  lang check FILE    list every line of FILE that sets nothing and why, indices set\n"
    "                     twice, and texts that do not keep the placeholders (%1 ..., each\n"
    "                     as often) or the blank at the start or end of the English text:\n"
    "                     \"FILE: line N: ...\"; exit status 1 when it finds any\n"
    "  check PROJECT_DIR [--at YYYY-MM-DD]\n"
    "                     load the project files of PROJECT_DIR as the Configurator does and\n"
    "                     validate them as its OK button does: one line per file, \"OK\" or\n"
    "                     the first failure; exit status 1 when a file fails. Before it a\n"
    "                     warning line per finding of the TLS material (judged today or on\n"
    "                     the day given), and after them a warning for bank files that no\n"
    "                     longer match the project files and for project files changed\n"
    "                     since the last load into a device; warnings alone fail nothing\n"
    "  certs PROJECT_DIR [--json] [--at YYYY-MM-DD]\n"
    "                     list every certificate of the configuration: subject, issuer,\n"
    "                     validity, SHA-256 fingerprint, public key and findings, and the\n"
    "                     kind and size of the server key\n"
    "  compile PROJECT_DIR\n"
    "                     compile the configuration in PROJECT_DIR into bin/bank1.bin and\n"
    "                     bin/bank2.bin (bin is created when missing) and print the sizes\n"
    "                     and the checksum; exit status 1, and no bank file written, when a\n"
    "                     project file is malformed, bank 2 is too large or a file cannot\n"
    "                     be written\n"
    "  dump FILE [--json] [--bank1 | --bank2] [--show-secrets]\n"
    "                     list every field of a bank file with its offset and value; the\n"
    "                     kind is told by the size (bank 1 is exactly 2048 bytes) unless\n"
    "                     given; the TLS key and the passwords show as \"(not shown)\"\n"
    "                     unless --show-secrets is given, or as \"(none set)\" when empty;\n"
    "                     exit status 1 when the file does not add up\n"
    "  variables export PROJECT_DIR [FILE]\n"
    "                     write the IEC 61850 variables list of PROJECT_DIR as CSV (UTF-8\n"
    "                     with a byte-order mark, CR LF) to FILE or the standard output\n"
    "  variables import PROJECT_DIR FILE\n"
    "                     read the variables list from the CSV file FILE (separated by\n"
    "                     commas, semicolons or tabs), validate it as the Configurator's OK\n"
    "                     button does and write IEC61850_Variables.xml; exit status 1, and\n"
    "                     nothing written, when the file is refused or a row fails\n"
    "  diff A B [--json]  compare two configuration folders (every setting, the rows of both\n"
    "                     lists, then the banks both compile to, field by field) or two bank\n"
    "                     files of one kind; passwords and the key only as \"differs\", or\n"
    "                     as \"none set -> set\" or \"set -> none set\"; exit status 0 equal,\n"
    "                     1 different, 2 unusable input\n"
    "  history PROJECT_DIR [--json] [--verify]\n"
    "                     list the loads recorded in PROJECT_DIR/history, oldest first: when,\n"
    "                     to which device address, what was loaded, the note and the\n"
    "                     updater's result; then the history's size and whether the project\n"
    "                     files changed since the last load. A load's folder can be given to\n"
    "                     diff like a configuration folder; exit status 1 when a load's\n"
    "                     description cannot be read. With --verify, check every entry's\n"
    "                     files against the sizes and SHA-256 sums recorded with it and name\n"
    "                     each file changed, added or removed since; an entry made before\n"
    "                     the records reads \"not recorded\"; exit status 1 when any changed\n"
    "  restore PROJECT_DIR LOAD\n"
    "                     keep the current files in the history, then make the project files\n"
    "                     and banks of LOAD (its name in the history or its folder) the\n"
    "                     current ones; exit status 1 when a file cannot be written\n"
    "  report PROJECT_DIR -o FILE [--at YYYY-MM-DD]\n"
    "                     write the commissioning report of PROJECT_DIR in English: the\n"
    "                     settings, the variables with their warnings and a map of the\n"
    "                     data array, the certificates with their findings (judged today\n"
    "                     or on the day given) and the bank files with their checksum;\n"
    "                     as A4 PDF or HTML by the extension of FILE (.pdf or .html)\n"
    "  --version          print the name and version of the Configurator this tool belongs to\n"
    "\n"
    "Exit status: 0 success, 1 a check found problems, 2 bad arguments or unreadable file.\n";

QString usageProblem(const QString &command)
{
    if (command.isEmpty())
        return QStringLiteral("No command given.\n");
    if (command == QLatin1String("--version"))
        return QStringLiteral("--version takes no arguments.\n");
    return QStringLiteral("Unknown command \"%1\".\n").arg(command);
}

int runCommand(const QString &command, const QStringList &args, cli::Streams io)
{
    if (command == QLatin1String("lang"))
        return cli::runLang(args, io);
    if (command == QLatin1String("check"))
        return cli::runCheck(args, io);
    if (command == QLatin1String("certs"))
        return cli::runCerts(args, io);
    if (command == QLatin1String("compile"))
        return cli::runCompile(args, io);
    if (command == QLatin1String("dump"))
        return cli::runDump(args, io);
    if (command == QLatin1String("variables"))
        return cli::runVariables(args, io);
    if (command == QLatin1String("diff"))
        return cli::runDiff(args, io);
    if (command == QLatin1String("history"))
        return cli::runHistory(args, io);
    if (command == QLatin1String("restore"))
        return cli::runRestore(args, io);
    if (command == QLatin1String("--version") && args.isEmpty()) {
        io.out << program::kSwCode << u' ' << program::kSwVersion << u'\n';
        return cli::kExitOk;
    }
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        io.out << kUsage;
        return cli::kExitOk;
    }
    io.err << usageProblem(command) << kUsage;
    return cli::kExitUsage;
}

// The folder of this executable, found without an application: the report's module starts its own.
QString executableFolder(const char *argv0)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(argv0);
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    return QFileInfo(QString::fromWCharArray(path.data(), qsizetype(length))).absolutePath();
#elif defined(Q_OS_LINUX)
    Q_UNUSED(argv0);
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#else
    return QFileInfo(QFile::decodeName(argv0)).absolutePath();
#endif
}

// The report command runs in the module cx5183-report, which brings Qt GUI and starts the application
// the report needs.
int runReportModule(int argc, char *argv[])
{
    const QString file = common::moduleFile(executableFolder(argv[0]), QStringLiteral("cx5183-report"));
    const common::Expected<QFunctionPointer> entry = common::loadModuleEntry(file, "cx5183_report_main");
    if (!entry) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(entry.error()));
        return cli::kExitUsage;
    }
    using ReportMain = int (*)(int *, char **);
    return reinterpret_cast<ReportMain>(*entry)(&argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef SIGPIPE
    // A reader that went away is a write failure to report, not a reason to die without a word.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (argc > 1 && qstrcmp(argv[1], "report") == 0)
        return runReportModule(argc, argv);
    const QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    return cli::runOnStandardStreams([&](cli::Streams io) { return runCommand(command, args, io); });
}
