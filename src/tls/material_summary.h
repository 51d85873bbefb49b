#pragma once

#include "tls/certificate_assessment.h"
#include "tls/finding_texts.h"
#include "tls/server_set_assessment.h"

// One line that says what a TLS field holds, shown in the field in place of the text while it is not
// edited: "Certificate CN=plc-01, valid to 01/06/2027", "RSA key, 2048 bits (encrypted)". Taken from
// the assessment; a key is told by its kind and size only.
namespace tls {

QString certificateLine(const CertificateSummary &summary, const lang::TextTable &texts,
                        const DateForm &form);

// A line for any key text that is not blank, also one that cannot be read: the field never shows the
// key itself.
QString keyLine(const KeySummary &key, const lang::TextTable &texts);

} // namespace tls
