#include "tables/certificates_check.h"

#include "lang/text_table.h"
#include "tables/certificates_table.h"
#include "tables/device_limits.h"

namespace tables::certificates {

std::optional<ListFailure> firstListFailure(const ListReading &reading)
{
    return dataBelowListEnd(reading.shown, layout());
}

QString checkCertificatesFile(const QString &path)
{
    const ListReading reading = readListFile(path, layout());
    if (!reading.load.ok)
        return QStringLiteral("cannot be read: ") + reading.load.error;
    if (QString tooMany = tooManyRowsMessage(reading.load.rowsInFile, kDeviceKnownCertificates);
        !tooMany.isEmpty())
        return tooMany;
    if (const auto failure = firstListFailure(reading)) {
        lang::TextTable english;
        english.Init_Default_Texts();
        return failure->message(english);
    }
    return QStringLiteral("OK");
}

} // namespace tables::certificates
