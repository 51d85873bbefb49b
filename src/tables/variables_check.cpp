#include "tables/variables_check.h"

#include "common/number_reading.h"
#include "lang/text_table.h"
#include "tables/device_limits.h"
#include "tables/table_file.h"
#include "tables/variable_warnings.h"
#include "tables/variables_table.h"
#include "tables/variables_validation.h"

namespace tables::variables {

QString checkVariablesFile(const QString &path)
{
    GridModel grid = layout().freshGrid();
    const TableLoad load = loadTableFile(path, layout(), grid);
    if (!load.ok)
        return QStringLiteral("cannot be read: ") + load.error;
    if (QString tooMany = tooManyRowsMessage(load.rowsInFile, kDeviceVariables); !tooMany.isEmpty())
        return tooMany;
    const auto failure = Controllo_dati(grid, number_reading::Get_Decimal_Sep());
    if (!failure)
        return QStringLiteral("OK");
    lang::TextTable english;
    english.Init_Default_Texts();
    return failure->message(english);
}

QStringList variablesWarnings(const QString &path)
{
    GridModel grid = layout().freshGrid();
    if (!loadTableFile(path, layout(), grid).ok)
        return {};
    lang::TextTable english;
    english.Init_Default_Texts();
    QStringList lines;
    for (const Warning &warning : findWarnings(placementsOf(grid, number_reading::Get_Decimal_Sep())))
        lines.append(warning.message(english));
    return lines;
}

} // namespace tables::variables
