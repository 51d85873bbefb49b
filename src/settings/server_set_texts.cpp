/*
 * Gathers the four TLS server texts from the parameter set, in the order ServerSetTexts takes
 * them.
 */
#include "settings/server_set_texts.h"

namespace settings {

tls::ServerSetTexts serverSetTexts(const ParameterValues &values)
{
    return {values[TLS_Server_Key], values[TLS_Server_Key_Password], values[TLS_Server_Server_Certificate],
            values[TLS_Server_Root_Certificate]};
}

} // namespace settings
