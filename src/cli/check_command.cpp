#include "cli/command.h"
#include "lang/text_table.h"
#include "settings/pargen_file.h"
#include "settings/pargen_validation.h"
#include "tables/variables_check.h"
#include "tables/variables_table.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace cli {

namespace {

const QString kUsage = QStringLiteral("Usage: cx5183-cli check PROJECT_DIR\n");

// One project file: read the way its editor reads it, then validated the way its OK button validates.
// The result is the reason it fails, or nothing when it passes.
struct FileCheck
{
    QString fileName;
    std::function<std::optional<QString>(const QString &path)> run;
};

std::optional<QString> checkParGen(const QString &path)
{
    const settings::ParGenLoad load = settings::loadParGen(path);
    if (load.status == settings::ParGenLoad::Status::Unreadable)
        return load.error;
    if (const std::optional<int> message = settings::Controllo_Dati(load.values))
        return lang::defaultText(*message);
    return std::nullopt;
}

std::optional<QString> checkVariables(const QString &path)
{
    const QString verdict = tables::variables::checkVariablesFile(path);
    if (verdict == QLatin1String("OK"))
        return std::nullopt;
    return verdict;
}

const QList<FileCheck> &fileChecks()
{
    static const QList<FileCheck> checks = {
        {QStringLiteral("ParGen.xml"), checkParGen},
        {tables::variables::kFileName, checkVariables},
    };
    return checks;
}

} // namespace

int runCheck(const QStringList &args, Streams io)
{
    if (args.size() != 1) {
        io.err << kUsage;
        return kExitUsage;
    }
    const QDir projectDir(args.first());
    if (!QFileInfo(args.first()).isDir()) {
        io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(args.first()));
        return kExitUsage;
    }
    bool failed = false;
    for (const FileCheck &check : fileChecks()) {
        const std::optional<QString> failure = check.run(projectDir.filePath(check.fileName));
        io.out << check.fileName << QStringLiteral(": ") << failure.value_or(QStringLiteral("OK")) << '\n';
        failed = failed || failure.has_value();
    }
    return failed ? kExitFound : kExitOk;
}

} // namespace cli
