#pragma once

#include "tls/certificate_assessment.h"
#include "tls/openssl_handles.h"

// The assessment of one certificate that also hands over the parsed certificate, so that the checks
// between the certificates of a set do not parse it again (parsing is most of the cost).
namespace tls {

CertificateAssessment assessCertificate(const QString &text, const QDateTime &now, CertificateHandle *parsed);

} // namespace tls
