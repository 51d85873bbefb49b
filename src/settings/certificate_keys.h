#pragma once

#include "settings/communication_parameters.h"
#include "tls/engine.h"
#include "tls/server_set_assessment.h"

#include <QString>
#include <optional>

namespace lang {
class TextTable;
}

// A private key in the server or root certificate field. The settings window's OK, the check and the
// compile refuse it, whether TLS is on or off: the field is saved, kept in the history and compiled
// into the banks alike.
namespace settings {

struct KeyInCertificate
{
    Param param; // TLS_Server_Server_Certificate or TLS_Server_Root_Certificate

    // "Server Certificate (TLS_Server_Server_Certificate) holds a private key. ..."
    QString message(const lang::TextTable &texts) const;
};

// The first of the server and root certificate of set that holds a private key (tls::holdsPrivateKey).
std::optional<KeyInCertificate> keyInCertificateField(const tls::ServerSetTexts &set,
                                                      const tls::EngineSource &engine);

} // namespace settings
