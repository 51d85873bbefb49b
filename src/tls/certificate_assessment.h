#pragma once

#include "tls/tls_finding.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One certificate as the user pasted it: what it says about itself and whether it is valid now.
namespace tls {

struct PublicKeySummary
{
    QString type; // "RSA", "EC", "DSA", "DH"; empty when the library cannot tell
    int bits = 0;
};

struct CertificateSummary
{
    QString commonName;
    QString subject; // "CN=..., O=..." in the certificate's order
    QString issuer;
    QDateTime validFrom; // UTC
    QDateTime validTo;   // UTC
    QString sha256;      // the fingerprint, upper-case hex bytes joined by ':'
    PublicKeySummary key;
};

struct CertificateAssessment
{
    std::optional<CertificateSummary> summary; // none when the text holds no certificate
    QList<Finding> findings;
};

} // namespace tls
