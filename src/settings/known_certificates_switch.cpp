/*
 * Reports whether the TLS flags, together with a known-certificates list that enables no rows,
 * would let no client connect.
 */
#include "settings/known_certificates_switch.h"

namespace settings {

bool locksOutEveryClient(const ParameterValues &values, bool anyKnownCertificateEnabled)
{
    return flagSet(values, TLS_Server_Enable) && flagSet(values, TLS_Server_Enable_Known_Cert) &&
           !anyKnownCertificateEnabled;
}

} // namespace settings
