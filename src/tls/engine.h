#pragma once

#include "common/expected.h"
#include "tls/certificate_assessment.h"
#include "tls/server_set_assessment.h"

#include <QByteArray>
#include <optional>

// The reading of TLS material needs OpenSSL, which lives in a module of its own (tls/openssl/, the file
// cx5183-openssl beside the programs) and is loaded at the first assessment: a start, and every
// command that reads no TLS material, loads no OpenSSL. assessCertificate and assessServerSet go
// through it; without the module they find that the material cannot be checked, and say why.
namespace tls {

class Engine
{
public:
    virtual ~Engine() = default;
    virtual CertificateAssessment assessCertificate(const QString &text, const QDateTime &now) const = 0;
    virtual ServerSetAssessment assessServerSet(const ServerSetTexts &texts, const QDateTime &now) const = 0;
    // The PEM text, with LF line ends, of a certificate or private key in DER form; none when the bytes
    // are neither.
    virtual std::optional<QByteArray> pemOfDer(const QByteArray &der) const = 0;
    // Whether the text holds at least one whole PEM block.
    virtual bool holdsPemBlock(const QByteArray &text) const = 0;
};

inline constexpr char kEngineModule[] = "cx5183-openssl";
// extern "C" const tls::Engine *cx5183_tls_engine(): the module's engine, living as long as the module.
inline constexpr char kEngineEntry[] = "cx5183_tls_engine";
using EngineEntry = const Engine *(*)();

// The engine of the module in that file, or why there is none.
common::Expected<const Engine *> loadEngine(const QString &moduleFile);
// The engine of the module beside the program, loaded at the first call, or why there is none.
common::Expected<const Engine *> programEngine();

// The assessment of material that cannot be read here: one finding, CannotCheck, with the reason.
CertificateAssessment uncheckedCertificate(const QString &reason);
ServerSetAssessment uncheckedServerSet(const QString &reason);

} // namespace tls
