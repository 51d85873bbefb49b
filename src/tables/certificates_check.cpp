/*
 * Combines the checks a known-certificates list must pass: first no row holding a private key,
 * then no data below the list's end. checkCertificatesFile applies them to a file after reading it
 * and checking its row count, and reports in English.
 */
#include "tables/certificates_check.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/certificates_table.h"
#include "tables/device_limits.h"
#include "tls/private_key_text.h"

namespace tables::certificates {

std::optional<ListFailure> rowHoldingKey(const GridModel &grid, const tls::EngineSource &engine)
{
    // Unlike the assessment, this walk does not stop at the first blank certificate; it searches
    // every row of the grid.
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (tls::holdsPrivateKey(engine, grid.text(row, kCertificate)))
            return ListFailure{row, [row](const lang::TextTable &texts) {
                                   return texts[lang::TextId::KnownCertificateHoldsKey].arg(row);
                               }};
    }
    return std::nullopt;
}

std::optional<ListFailure> firstListFailure(const ListReading &reading, const tls::EngineSource &engine)
{
    if (auto key = rowHoldingKey(reading.shown, engine))
        return key;
    return dataBelowListEnd(reading.shown, layout());
}

bool anyCertificateEnabled(const GridModel &deviceGrid)
{
    // Rows from the list's end down are skipped however they are ticked.
    const int end = listEndRow(deviceGrid, kCertificate);
    for (int row = 1; row < end; ++row) {
        if (deviceGrid.ticked(row, kEnable))
            return true;
    }
    return false;
}

QString checkCertificatesFile(const QString &path, const tls::EngineSource &engine)
{
    const ListReading reading = readListFile(path, layout());
    if (!reading.load.ok)
        return QStringLiteral("cannot be read: ") + reading.load.error;
    // The row count is judged before the content, so a list that is too long is reported as such
    // even when it also holds a key.
    if (QString tooMany = tooManyRowsMessage(reading.load.rowsInFile, kDeviceKnownCertificates);
        !tooMany.isEmpty())
        return tooMany;
    if (const auto failure = firstListFailure(reading, engine)) {
        // A text table filled with its default texts gives the English message, whatever language
        // the editor shows.
        lang::TextTable english;
        english.Init_Default_Texts();
        return failure->message(english);
    }
    return QStringLiteral("OK");
}

} // namespace tables::certificates
