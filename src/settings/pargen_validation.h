#pragma once

#include "lang/text_id_fwd.h"
#include "settings/communication_parameters.h"

#include <optional>

namespace settings {

// The checks that OK runs before ParGen.xml is written: the DNS octets (only while DNS is enabled),
// the IEC 61850 server address, mask, gateway (only while its box is ticked), port and name of server,
// the same for the Modbus TCP slave, and the NTP poll time, in that order. Nothing when all pass,
// otherwise the message of the first failing rule.
std::optional<lang::TextId> Controllo_Dati(const ParameterValues &values);

} // namespace settings
