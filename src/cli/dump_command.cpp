#include "cli/command.h"
#include "cli/input_file.h"
#include "common/file_read.h"
#include "compiler/bank_dump.h"

#include <QDir>

namespace cli {

namespace {

const QString kDumpUsage =
    QStringLiteral("Usage: cx5183-cli dump FILE [--json] [--bank1 | --bank2] [--show-secrets]\n");

struct DumpOptions
{
    QString path;
    bool json = false;
    bool showSecrets = false;
    compiler::dump::Kind kind = compiler::dump::Kind::Auto;
};

bool parseOptions(const QStringList &args, DumpOptions &options)
{
    bool kindGiven = false;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--json")) {
            options.json = true;
        } else if (arg == QLatin1String("--show-secrets")) {
            options.showSecrets = true;
        } else if (arg == QLatin1String("--bank1") || arg == QLatin1String("--bank2")) {
            if (kindGiven)
                return false;
            kindGiven = true;
            options.kind =
                arg == QLatin1String("--bank1") ? compiler::dump::Kind::Bank1 : compiler::dump::Kind::Bank2;
        } else if (arg.startsWith(u'-') || !options.path.isEmpty()) {
            return false;
        } else {
            options.path = arg;
        }
    }
    return !options.path.isEmpty();
}

} // namespace

int runDump(const QStringList &args, Streams io)
{
    DumpOptions options;
    if (!parseOptions(args, options)) {
        io.err << kDumpUsage;
        return kExitUsage;
    }
    const std::optional<QByteArray> content = readInputFile(options.path, common::kBankFileCap, io);
    if (!content)
        return kExitUsage;
    if (const QString notABank = compiler::dump::notABank(content->size(), options.kind);
        !notABank.isEmpty()) {
        io.err << QDir::toNativeSeparators(options.path) << QStringLiteral(": ") << notABank << '\n';
        return kExitFound;
    }
    compiler::dump::Listing listing = compiler::dump::describeBank(*content, options.kind);
    // The key and the passwords reach a screen, a log or a ticket only for the one who asks.
    if (!options.showSecrets)
        listing = compiler::dump::withSecretsHidden(std::move(listing));
    if (options.json) {
        io.out << QString::fromUtf8(compiler::dump::listingJson(listing));
    } else {
        io.out << compiler::dump::listingText(listing);
    }
    return listing.problems.isEmpty() ? kExitOk : kExitFound;
}

} // namespace cli
