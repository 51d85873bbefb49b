#pragma once

#include "tls/server_set_assessment.h"

// The assessment of the server set (tls::assessServerSet) with OpenSSL.
namespace tls::openssl {

ServerSetAssessment assessServerSet(const ServerSetTexts &texts, const QDateTime &now);

} // namespace tls::openssl
