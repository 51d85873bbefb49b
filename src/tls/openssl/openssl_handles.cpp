#include "tls/openssl/openssl_handles.h"

#include <QByteArray>
#include <QList>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace tls {

void OpenSslFree::operator()(BIO *bio) const
{
    BIO_free(bio);
}

void OpenSslFree::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

void OpenSslFree::operator()(X509 *certificate) const
{
    X509_free(certificate);
}

QByteArray normalisedPem(const QString &text)
{
    QByteArray pem;
    pem.reserve(text.size());
    for (const QStringView line : QStringView(text).split(u'\n')) {
        pem += line.trimmed().toLatin1();
        pem += '\n';
    }
    return pem;
}

BioHandle memoryBio(const QByteArray &bytes)
{
    return BioHandle(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

QString keyTypeName(const EVP_PKEY *key)
{
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
    case EVP_PKEY_RSA_PSS:
        return QStringLiteral("RSA");
    case EVP_PKEY_EC:
        return QStringLiteral("EC");
    case EVP_PKEY_DSA:
        return QStringLiteral("DSA");
    case EVP_PKEY_ED25519:
        return QStringLiteral("ED25519");
    case EVP_PKEY_ED448:
        return QStringLiteral("ED448");
    default:
        break;
    }
    const char *name = EVP_PKEY_get0_type_name(key);
    return name ? QString::fromLatin1(name) : QString();
}

int keyBits(const EVP_PKEY *key)
{
    return EVP_PKEY_get_bits(key);
}

} // namespace tls
