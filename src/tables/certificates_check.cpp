#include "tables/certificates_check.h"

#include "tables/certificates_table.h"
#include "tables/device_limits.h"
#include "tables/table_file.h"

namespace tables::certificates {

QString checkCertificatesFile(const QString &path)
{
    GridModel grid = layout().freshGrid();
    const TableLoad load = loadTableFile(path, layout(), grid);
    if (!load.ok)
        return QStringLiteral("cannot be read: ") + load.error;
    if (QString tooMany = tooManyRowsMessage(load.rowsInFile, kDeviceKnownCertificates); !tooMany.isEmpty())
        return tooMany;
    return QStringLiteral("OK");
}

} // namespace tables::certificates
