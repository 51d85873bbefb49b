/*
 * Walks the certificate grid from row 1 and stops at the first row whose certificate is blank once
 * control characters are trimmed. Each row before it is assessed with the TLS engine at the given
 * time, and for a disabled row the findings are moved aside.
 */
#include "tables/certificates_assessment.h"

#include "common/trim.h"
#include "tables/certificates_table.h"

#include <utility>

namespace tables::certificates {

QList<KnownCertificate> assessKnownCertificates(const tls::EngineSource &engine, const GridModel &grid,
                                                const QDateTime &now)
{
    QList<KnownCertificate> rows;
    std::optional<tls::FoundEngine> found;
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString &certificate = grid.text(row, kCertificate);
        if (common::trimControl(certificate).isEmpty())
            break;
        KnownCertificate known;
        known.row = row;
        known.enabled = grid.ticked(row, kEnable);
        known.mnemonic = grid.text(row, kMnemonic);
        // The engine source is called at most once, and not at all when the first row is blank.
        if (!found)
            found = engine();
        known.assessment = tls::assessCertificate(*found, certificate, now);
        // A disabled row keeps its summary, but its findings move to findingsWhileDisabled,
        // leaving assessment.findings empty.
        if (!known.enabled)
            known.findingsWhileDisabled = std::exchange(known.assessment.findings, {});
        rows.append(known);
    }
    return rows;
}

} // namespace tables::certificates
