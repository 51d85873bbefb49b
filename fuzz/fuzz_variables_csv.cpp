// The CSV import of the variables list. What imports must come back the same through an export and a
// second import.
#include "tables/variables_csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const tables::variables::CsvImport imported = tables::variables::importCsv(content);
    if (imported.problem)
        return 0;
    const tables::variables::CsvImport again =
        tables::variables::importCsv(tables::variables::exportCsv(imported.grid, imported.rows));
    if (again.problem || !(again.grid == imported.grid))
        abort();
    return 0;
}
