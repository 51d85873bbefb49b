#pragma once

#include "settings/communication_parameters.h"

// "Enable Only Known Certificates": with TLS on, the device lets in only the clients whose certificate
// is an enabled row of the known certificates list.
namespace settings {

// Whether values let no client connect: TLS on, only known certificates accepted, and the list
// enables none (anyKnownCertificateEnabled, as the list file gives the device its rows).
bool locksOutEveryClient(const ParameterValues &values, bool anyKnownCertificateEnabled);

} // namespace settings
