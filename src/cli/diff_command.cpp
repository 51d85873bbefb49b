#include "cli/command.h"
#include "common/number_reading.h"
#include "compiler/configuration_diff.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

const QString kDiffUsage = QStringLiteral("Usage: cx5183-cli diff A B [--json]\n");

// Settings are named as the settings window names them in English.
lang::TextTable diffEnglish()
{
    lang::TextTable table;
    table.Init_Default_Texts();
    return table;
}

struct DiffOptions
{
    QStringList paths;
    bool json = false;
};

bool parseOptions(const QStringList &args, DiffOptions &options)
{
    for (const QString &arg : args) {
        if (arg == QLatin1String("--json"))
            options.json = true;
        else if (arg.startsWith(u'-') || arg.isEmpty())
            return false;
        else
            options.paths.append(arg);
    }
    return options.paths.size() == 2;
}

common::Expected<compiler::diff::Comparison> compare(const QString &a, const QString &b)
{
    if (QFileInfo(a).isDir() && QFileInfo(b).isDir())
        // The same separator the Configurator's window reads the lists with on this machine.
        return compiler::diff::compareFolders(a, b, number_reading::Get_Decimal_Sep());
    if (QFileInfo(a).isDir() || QFileInfo(b).isDir())
        return common::fail(QStringLiteral("%1 and %2 are not two configuration folders or two bank files")
                                .arg(QDir::toNativeSeparators(a), QDir::toNativeSeparators(b)));
    return compiler::diff::compareBankFiles(a, b);
}

} // namespace

int runDiff(const QStringList &args, Streams io)
{
    DiffOptions options;
    if (!parseOptions(args, options)) {
        io.err << kDiffUsage;
        return kExitUsage;
    }
    const common::Expected<compiler::diff::Comparison> comparison =
        compare(options.paths.at(0), options.paths.at(1));
    if (!comparison) {
        io.err << comparison.error() << '\n';
        return kExitUsage;
    }
    if (options.json)
        io.out << QString::fromUtf8(compiler::diff::comparisonJson(*comparison));
    else
        io.out << compiler::diff::comparisonText(*comparison, diffEnglish());
    return comparison->equal() ? kExitOk : kExitFound;
}

} // namespace cli
