#include "cli/command.h"
#include "tables/variables_check.h"
#include "tables/variables_table.h"

#include <QDir>

namespace cli {

int checkVariables(const QString &projectDir, Streams io)
{
    const QString verdict =
        tables::variables::checkVariablesFile(QDir(projectDir).filePath(tables::variables::kFileName));
    io.out << tables::variables::kFileName << QStringLiteral(": ") << verdict << u'\n';
    return verdict == QLatin1String("OK") ? kExitOk : kExitFound;
}

} // namespace cli
