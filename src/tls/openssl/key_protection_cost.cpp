#include "tls/openssl/key_protection_cost.h"

#include "tls/bare_base64.h"
#include "tls/openssl/openssl_handles.h"

#include <QByteArray>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace tls {

namespace {

template <typename T, void (*Free)(T *)> struct Freeing
{
    void operator()(T *object) const { Free(object); }
};
using SigHandle = std::unique_ptr<X509_SIG, Freeing<X509_SIG, X509_SIG_free>>;
using Pbe2Handle = std::unique_ptr<PBE2PARAM, Freeing<PBE2PARAM, PBE2PARAM_free>>;
using Pbkdf2Handle = std::unique_ptr<PBKDF2PARAM, Freeing<PBKDF2PARAM, PBKDF2PARAM_free>>;
using PbeHandle = std::unique_ptr<PBEPARAM, Freeing<PBEPARAM, PBEPARAM_free>>;
using ScryptHandle = std::unique_ptr<SCRYPT_PARAMS, Freeing<SCRYPT_PARAMS, SCRYPT_PARAMS_free>>;

// A count that does not fit 64 bits, or is negative, is beyond any bound too.
bool above(const ASN1_INTEGER *value, std::uint64_t bound)
{
    std::uint64_t count = 0;
    return value && (ASN1_INTEGER_get_uint64(&count, value) != 1 || count > bound);
}

template <typename T> T *unpacked(const ASN1_ITEM *item, const X509_ALGOR *algorithm)
{
    const void *parameter = nullptr;
    int type = 0;
    X509_ALGOR_get0(nullptr, &type, &parameter, algorithm);
    if (type != V_ASN1_SEQUENCE || !algorithm->parameter)
        return nullptr;
    return static_cast<T *>(ASN1_TYPE_unpack_sequence(item, algorithm->parameter));
}

bool scryptTooCostly(const X509_ALGOR *function)
{
    const ScryptHandle parameters(unpacked<SCRYPT_PARAMS>(ASN1_ITEM_rptr(SCRYPT_PARAMS), function));
    if (!parameters)
        return false;
    std::uint64_t n = 0;
    std::uint64_t r = 0;
    std::uint64_t p = 0;
    if (ASN1_INTEGER_get_uint64(&n, parameters->costParameter) != 1 ||
        ASN1_INTEGER_get_uint64(&r, parameters->blockSize) != 1 ||
        ASN1_INTEGER_get_uint64(&p, parameters->parallelizationParameter) != 1)
        return true;
    // Multiplied only while the product stays within the bound, so nothing overflows.
    if (n == 0 || r == 0 || p == 0)
        return false;
    return n > kMaxScryptWork || r > kMaxScryptWork / n || p > kMaxScryptWork / (n * r);
}

bool pbes2TooCostly(const X509_ALGOR *scheme)
{
    const Pbe2Handle parameters(unpacked<PBE2PARAM>(ASN1_ITEM_rptr(PBE2PARAM), scheme));
    if (!parameters || !parameters->keyfunc)
        return false;
    const X509_ALGOR *function = parameters->keyfunc;
    switch (OBJ_obj2nid(function->algorithm)) {
    case NID_id_pbkdf2: {
        const Pbkdf2Handle pbkdf2(unpacked<PBKDF2PARAM>(ASN1_ITEM_rptr(PBKDF2PARAM), function));
        return pbkdf2 && above(pbkdf2->iter, kMaxKeyIterations);
    }
    case NID_id_scrypt:
        return scryptTooCostly(function);
    default:
        return false;
    }
}

// An encrypted PKCS#8 key: the scheme of PKCS#5 v2, or one of PKCS#12 and PKCS#5 v1.5 with its count.
bool encryptedKeyTooCostly(const QByteArray &der)
{
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    const SigHandle encrypted(d2i_X509_SIG(nullptr, &data, long(der.size())));
    if (!encrypted)
        return false;
    const X509_ALGOR *scheme = nullptr;
    X509_SIG_get0(encrypted.get(), &scheme, nullptr);
    if (OBJ_obj2nid(scheme->algorithm) == NID_pbes2)
        return pbes2TooCostly(scheme);
    const PbeHandle parameters(unpacked<PBEPARAM>(ASN1_ITEM_rptr(PBEPARAM), scheme));
    return parameters && above(parameters->iter, kMaxKeyIterations);
}

// Every "ENCRYPTED PRIVATE KEY" block of a PEM text; the other blocks cost nothing to open.
bool pemTooCostly(const QByteArray &pem)
{
    const BioHandle bio = memoryBio(pem);
    bool tooCostly = false;
    char *name = nullptr;
    char *header = nullptr;
    unsigned char *data = nullptr;
    long length = 0;
    while (bio && !tooCostly && PEM_read_bio(bio.get(), &name, &header, &data, &length) == 1) {
        if (qstrcmp(name, PEM_STRING_PKCS8) == 0)
            tooCostly = encryptedKeyTooCostly(QByteArray(reinterpret_cast<const char *>(data), length));
        OPENSSL_free(name);
        OPENSSL_free(header);
        OPENSSL_free(data);
    }
    ERR_clear_error(); // the end of the text ends the loop as an error
    return tooCostly;
}

} // namespace

bool keyProtectionTooCostly(const QString &keyText)
{
    if (keyText.contains(QLatin1String("-----BEGIN")))
        return pemTooCostly(normalisedPem(keyText));
    if (!isBareBase64(keyText))
        return false;
    const bool tooCostly = encryptedKeyTooCostly(QByteArray::fromBase64(keyText.toLatin1()));
    ERR_clear_error();
    return tooCostly;
}

} // namespace tls
