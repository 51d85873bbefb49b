#include "tls/openssl/private_key_reading.h"

#include "tls/bare_base64.h"
#include "tls/openssl/key_protection_cost.h"

#include <QByteArray>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstring>

namespace tls {

namespace {

// What the password callback hands to the library, and whether the library asked for it.
struct PasswordRequest
{
    QByteArray password;
    bool asked = false;
};

int passwordCallback(char *buffer, int size, int /*rwflag*/, void *user)
{
    auto *request = static_cast<PasswordRequest *>(user);
    request->asked = true;
    const int length = std::min(size, int(request->password.size()));
    std::memcpy(buffer, request->password.constData(), std::size_t(length));
    return length;
}

EVP_PKEY *readPem(const QByteArray &text, PasswordRequest &request)
{
    const BioHandle bio = memoryBio(text);
    return bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, passwordCallback, &request) : nullptr;
}

// A DER key in base64 without its armour: plain PKCS#8 or traditional first, then encrypted PKCS#8.
EVP_PKEY *readBareDer(const QString &text, PasswordRequest &request)
{
    if (!isBareBase64(text))
        return nullptr;
    const QByteArray der = QByteArray::fromBase64(text.toLatin1());
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    if (EVP_PKEY *plain = d2i_AutoPrivateKey(nullptr, &data, long(der.size())))
        return plain;
    const BioHandle bio = memoryBio(der);
    return bio ? d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, passwordCallback, &request) : nullptr;
}

} // namespace

PrivateKeyRead readPrivateKey(const QString &text, const QString &password)
{
    if (keyProtectionTooCostly(text)) {
        PrivateKeyRead costly;
        costly.status = PrivateKeyRead::Status::TooCostly;
        costly.encrypted = true;
        return costly;
    }
    PasswordRequest request{password.toUtf8(), false};
    KeyHandle key(text.contains(QLatin1String("-----BEGIN")) ? readPem(normalisedPem(text), request)
                                                             : readBareDer(text, request));
    // The library's error queue would otherwise reach the next unrelated call.
    ERR_clear_error();
    request.password.fill('\0');
    PrivateKeyRead result;
    result.encrypted = request.asked;
    if (!key) {
        result.status =
            request.asked ? PrivateKeyRead::Status::WrongPassword : PrivateKeyRead::Status::Unreadable;
        return result;
    }
    result.status = !request.asked && !password.isEmpty() ? PrivateKeyRead::Status::PasswordWithoutNeed
                                                          : PrivateKeyRead::Status::Opened;
    result.key = std::move(key);
    return result;
}

} // namespace tls
