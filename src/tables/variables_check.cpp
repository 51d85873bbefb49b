#include "tables/variables_check.h"

#include "common/number_reading.h"
#include "lang/text_table.h"
#include "tables/table_file.h"
#include "tables/variables_table.h"
#include "tables/variables_validation.h"

namespace tables::variables {

QString checkVariablesFile(const QString &path)
{
    GridModel grid = layout().freshGrid();
    const TableLoad load = loadTableFile(path, layout(), grid);
    if (!load.ok)
        return QStringLiteral("cannot be read: ") + load.error;
    const auto failure = Controllo_dati(grid, number_reading::Get_Decimal_Sep());
    if (!failure)
        return QStringLiteral("OK");
    lang::TextTable english;
    english.Init_Default_Texts();
    return failure->message(english);
}

} // namespace tables::variables
