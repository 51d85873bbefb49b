// The reader of IEC61850_Variables.xml, into the grid of the variables editor.
#include "fuzz_input_file.h"
#include "tables/table_file.h"
#include "tables/variables_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(tables::variables::kFileName, fuzz::bytes(data, size));
    tables::GridModel grid = tables::variables::layout().freshGrid();
    tables::loadTableFile(path, tables::variables::layout(), grid);
    return 0;
}
