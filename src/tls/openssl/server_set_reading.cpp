#include "tls/openssl/server_set_reading.h"

#include "tls/openssl/certificate_reading.h"
#include "tls/openssl/private_key_reading.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace tls::openssl {

namespace {

QString commonNameOf(const CertificateAssessment &assessment)
{
    return assessment.summary ? assessment.summary->commonName : QString();
}

Finding plain(FindingKind kind, const QString &commonName = QString())
{
    return {kind, {}, commonName, {}};
}

// The key alone: can it be read, does the password open it.
std::optional<Finding> keyFinding(const ServerSetTexts &texts, const PrivateKeyRead &read)
{
    if (texts.key.trimmed().isEmpty())
        return plain(FindingKind::Missing);
    switch (read.status) {
    case PrivateKeyRead::Status::Opened:
        return std::nullopt;
    case PrivateKeyRead::Status::Unreadable:
        return plain(FindingKind::KeyUnreadable);
    case PrivateKeyRead::Status::WrongPassword:
        return plain(FindingKind::WrongPassword);
    case PrivateKeyRead::Status::PasswordWithoutNeed:
        return plain(FindingKind::PasswordWithoutEncryption);
    case PrivateKeyRead::Status::TooCostly:
        return plain(FindingKind::KeyTooCostly);
    }
    return std::nullopt;
}

void addAll(QList<ServerFinding> &to, ServerField field, const QList<Finding> &findings)
{
    for (const Finding &finding : findings)
        to.append({field, finding});
}

} // namespace

ServerSetAssessment assessServerSet(const ServerSetTexts &texts, const QDateTime &now)
{
    ServerSetAssessment result;
    const PrivateKeyRead read = readPrivateKey(texts.key, texts.password);
    result.key.encrypted = read.encrypted;
    result.key.tooCostly = read.status == PrivateKeyRead::Status::TooCostly;
    if (read.key) {
        result.key.type = keyTypeName(read.key.get());
        result.key.bits = keyBits(read.key.get());
    }
    CertificateHandle server;
    CertificateHandle root;
    result.server = assessCertificate(texts.serverCertificate, now, &server);
    result.root = assessCertificate(texts.rootCertificate, now, &root);

    if (const std::optional<Finding> finding = keyFinding(texts, read))
        result.findings.append({ServerField::Key, *finding});
    if (read.key && server && EVP_PKEY_eq(read.key.get(), X509_get0_pubkey(server.get())) != 1)
        result.findings.append(
            {ServerField::Key, plain(FindingKind::KeyMismatch, commonNameOf(result.server))});

    addAll(result.findings, ServerField::ServerCertificate, result.server.findings);
    if (server && root && X509_verify(server.get(), X509_get0_pubkey(root.get())) != 1)
        result.findings.append({ServerField::ServerCertificate,
                                plain(FindingKind::NotSignedByRoot, commonNameOf(result.server))});

    addAll(result.findings, ServerField::RootCertificate, result.root.findings);
    if (root && X509_check_ca(root.get()) == 0)
        result.findings.append(
            {ServerField::RootCertificate, plain(FindingKind::RootNotCa, commonNameOf(result.root))});
    ERR_clear_error();
    return result;
}

} // namespace tls::openssl
