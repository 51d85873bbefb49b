#pragma once

#include "tls/certificate_assessment.h"
#include "tls/openssl/openssl_handles.h"

// The assessment of one certificate (tls::assessCertificate) with OpenSSL. It also hands over the parsed
// certificate when asked, so that the checks between the certificates of a set do not parse it again
// (parsing is most of the cost).
namespace tls::openssl {

CertificateAssessment assessCertificate(const QString &text, const QDateTime &now, CertificateHandle *parsed);

} // namespace tls::openssl
