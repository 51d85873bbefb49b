#pragma once

#include "settings/communication_parameters.h"
#include "tls/server_set_assessment.h"

namespace settings {

// The TLS server's key, its password and its two certificates as the parameters hold them.
tls::ServerSetTexts serverSetTexts(const ParameterValues &values);

} // namespace settings
