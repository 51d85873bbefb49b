#pragma once

#include "tls/certificate_inspection.h"
#include "tls/openssl_handles.h"

// The inspection of one certificate that also hands over the parsed certificate, so that the checks
// between the certificates of a set do not parse it again (parsing is most of the cost).
namespace tls {

CertificateInspection inspectCertificate(const QString &text, const QDateTime &now,
                                         CertificateHandle *parsed);

} // namespace tls
