/*
 * Builds the English refusal for too many rows: the TooManyRows text followed by the count; a
 * count equal to the limit passes.
 */
#include "tables/device_limits.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"

namespace tables {

QString tooManyRowsMessage(int rowsInFile, int limit)
{
    if (rowsInFile <= limit)
        return QString();
    return lang::defaultText(lang::TextId::TooManyRows) + QString::number(rowsInFile);
}

} // namespace tables
