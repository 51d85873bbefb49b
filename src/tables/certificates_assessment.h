#pragma once

#include "tables/grid_model.h"
#include "tls/certificate_assessment.h"
#include "tls/engine.h"

#include <QDateTime>
#include <QList>

// The known certificates of the list, each read and judged. Only enabled rows are judged: the device
// ignores a disabled one, so its findings would only be noise.
namespace tables::certificates {

struct KnownCertificate
{
    int row = 0; // grid row, 1 for the first
    bool enabled = true;
    QString mnemonic;
    // The summary of every row that holds a certificate; the findings of enabled rows only.
    tls::CertificateAssessment assessment;
    // A disabled row's findings, kept apart: only the commissioning report tells them, for the day the
    // row is enabled again.
    QList<tls::Finding> findingsWhileDisabled;
};

// The rows that the list file keeps: from the top up to the first row whose certificate is blank. The
// engine is asked for only when a row holds a certificate.
QList<KnownCertificate> assessKnownCertificates(const tls::EngineSource &engine, const GridModel &grid,
                                                const QDateTime &now);

} // namespace tables::certificates
