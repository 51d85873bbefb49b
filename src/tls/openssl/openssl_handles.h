#pragma once

#include <QString>
#include <memory>

using BIO = struct bio_st;
using EVP_PKEY = struct evp_pkey_st;
using X509 = struct x509_st;

// Owners of the OpenSSL objects the assessment makes, and what it asks of a public or private key.
namespace tls {

struct OpenSslFree
{
    void operator()(BIO *bio) const;
    void operator()(EVP_PKEY *key) const;
    void operator()(X509 *certificate) const;
};
using BioHandle = std::unique_ptr<BIO, OpenSslFree>;
using KeyHandle = std::unique_ptr<EVP_PKEY, OpenSslFree>;
using CertificateHandle = std::unique_ptr<X509, OpenSslFree>;

// A pasted PEM text as the library reads it: each line without the blanks around it and its CR.
QByteArray normalisedPem(const QString &text);

// A read-only memory BIO over bytes, which must outlive it.
BioHandle memoryBio(const QByteArray &bytes);

// "RSA", "EC", "ED25519"..., and the size in bits.
QString keyTypeName(const EVP_PKEY *key);
int keyBits(const EVP_PKEY *key);

} // namespace tls
