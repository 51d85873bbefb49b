#include "tls/openssl/der_reading.h"

#include "tls/openssl/openssl_handles.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace tls::openssl {

namespace {

template <typename T, void (*Free)(T *)> struct DerFreeing
{
    void operator()(T *object) const { Free(object); }
};
using DerSigHandle = std::unique_ptr<X509_SIG, DerFreeing<X509_SIG, X509_SIG_free>>;
using DerPkcs8Handle =
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, DerFreeing<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free>>;

// One structure read with the decoder, kept only when it took exactly all the bytes: bytes after it
// make the file something else.
template <typename Handle, typename Decode> Handle wholeDer(const QByteArray &der, Decode decode)
{
    const auto *start = reinterpret_cast<const unsigned char *>(der.constData());
    const unsigned char *data = start;
    Handle read(decode(&data, long(der.size())));
    if (read && data != start + der.size())
        return Handle();
    return read;
}

const char *traditionalKeyName(const EVP_PKEY *key)
{
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
        return PEM_STRING_RSA;
    case EVP_PKEY_EC:
        return PEM_STRING_ECPRIVATEKEY;
    case EVP_PKEY_DSA:
        return PEM_STRING_DSA;
    default:
        return nullptr;
    }
}

// The PEM name of the DER structure, or null when it is none the fields take.
const char *pemNameOf(const QByteArray &der)
{
    if (wholeDer<CertificateHandle>(
            der, [](const unsigned char **data, long length) { return d2i_X509(nullptr, data, length); }))
        return PEM_STRING_X509;
    if (wholeDer<DerSigHandle>(
            der, [](const unsigned char **data, long length) { return d2i_X509_SIG(nullptr, data, length); }))
        return PEM_STRING_PKCS8;
    if (const auto info = wholeDer<DerPkcs8Handle>(der, [](const unsigned char **data, long length) {
            return d2i_PKCS8_PRIV_KEY_INFO(nullptr, data, length);
        })) {
        // The structure alone may hold anything; the key inside it must be one.
        return KeyHandle(EVP_PKCS82PKEY(info.get())) ? PEM_STRING_PKCS8INF : nullptr;
    }
    for (const int type : {EVP_PKEY_RSA, EVP_PKEY_EC, EVP_PKEY_DSA}) {
        if (const auto key = wholeDer<KeyHandle>(der, [type](const unsigned char **data, long length) {
                return d2i_PrivateKey(type, nullptr, data, length);
            }))
            return traditionalKeyName(key.get());
    }
    return nullptr;
}

} // namespace

std::optional<QByteArray> pemOfDer(const QByteArray &der)
{
    const char *name = der.isEmpty() ? nullptr : pemNameOf(der);
    ERR_clear_error(); // the failed tries leave their reasons queued
    if (!name)
        return std::nullopt;
    const BioHandle out(BIO_new(BIO_s_mem()));
    if (!out || PEM_write_bio(out.get(), name, "", reinterpret_cast<const unsigned char *>(der.constData()),
                              long(der.size())) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    BUF_MEM *written = nullptr;
    BIO_get_mem_ptr(out.get(), &written);
    return QByteArray(written->data, qsizetype(written->length));
}

bool holdsPemBlock(const QByteArray &text)
{
    // Read as the assessment reads a pasted text: each line without the blanks around it.
    const QByteArray pem = normalisedPem(QString::fromUtf8(text));
    const BioHandle bio = memoryBio(pem);
    char *name = nullptr;
    char *header = nullptr;
    unsigned char *data = nullptr;
    long length = 0;
    const bool read = bio && PEM_read_bio(bio.get(), &name, &header, &data, &length) == 1;
    if (read) {
        OPENSSL_free(name);
        OPENSSL_free(header);
        OPENSSL_free(data);
    }
    ERR_clear_error();
    return read;
}

} // namespace tls::openssl
