// The reader of TLS_Known_Cert.xml, into the grid of the certificates editor.
#include "fuzz_input_file.h"
#include "tables/certificates_table.h"
#include "tables/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(tables::certificates::kFileName, fuzz::bytes(data, size));
    tables::GridModel grid = tables::certificates::layout().freshGrid();
    tables::loadTableFile(path, tables::certificates::layout(), grid);
    return 0;
}
