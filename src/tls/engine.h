#pragma once

#include "common/expected.h"
#include "tls/certificate_assessment.h"
#include "tls/server_set_assessment.h"

#include <QByteArray>
#include <functional>
#include <optional>

// The reading of TLS material needs OpenSSL, which lives in a module of its own (tls/openssl/, the file
// cx5183-openssl beside the programs) and is loaded at the first assessment: a start, and every
// command that reads no TLS material, loads no OpenSSL. assessCertificate and assessServerSet are
// handed the engine, as they are handed the time; without one they find that the material cannot be
// checked, and say why.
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

// An engine, or why there is none.
using FoundEngine = common::Expected<const Engine *>;

// Where a window or command takes its engine from, as it takes the time from a Clock: the program's
// source, or in a test an engine or a reason of the test's own.
using EngineSource = std::function<FoundEngine()>;

// The engine of the module in that file, or why there is none.
FoundEngine loadEngine(const QString &moduleFile);
// A source that loads the module in that file at its first call and keeps what it found for later
// calls, its copies' included.
EngineSource moduleEngine(const QString &moduleFile);
// moduleEngine of the module beside the running program.
EngineSource programEngine();

// Reads the first certificate of a PEM text, or a bare base64 DER certificate (a text of base64
// characters and blanks only), and judges its validity at now. An empty text gives one finding,
// Missing. Without an engine: one finding, CannotCheck, with the reason.
CertificateAssessment assessCertificate(const FoundEngine &engine, const QString &text, const QDateTime &now);
// The key, its password and both certificates as one set, judged at now; without an engine as above.
ServerSetAssessment assessServerSet(const FoundEngine &engine, const ServerSetTexts &texts,
                                    const QDateTime &now);

// The assessment of material that cannot be read here: one finding, CannotCheck, with the reason.
CertificateAssessment uncheckedCertificate(const QString &reason);
ServerSetAssessment uncheckedServerSet(const QString &reason);

} // namespace tls
