// The module cx5183-openssl: the reading of TLS material with OpenSSL, behind tls::Engine.
#include "tls/engine.h"
#include "tls/openssl/certificate_reading.h"
#include "tls/openssl/der_reading.h"
#include "tls/openssl/server_set_reading.h"

namespace {

class OpenSslEngine final : public tls::Engine
{
public:
    tls::CertificateAssessment assessCertificate(const QString &text, const QDateTime &now) const override
    {
        return tls::openssl::assessCertificate(text, now, nullptr);
    }
    tls::ServerSetAssessment assessServerSet(const tls::ServerSetTexts &texts,
                                             const QDateTime &now) const override
    {
        return tls::openssl::assessServerSet(texts, now);
    }
    std::optional<QByteArray> pemOfDer(const QByteArray &der) const override
    {
        return tls::openssl::pemOfDer(der);
    }
    bool holdsPemBlock(const QByteArray &text) const override { return tls::openssl::holdsPemBlock(text); }
};

} // namespace

extern "C" Q_DECL_EXPORT const tls::Engine *cx5183_tls_engine()
{
    static const OpenSslEngine engine;
    return &engine;
}
