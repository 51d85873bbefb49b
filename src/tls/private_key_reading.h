#pragma once

#include <QString>
#include <memory>

using EVP_PKEY = struct evp_pkey_st;

// Opens the server's private key with its password. The key and the password stay in memory only as
// long as the caller holds the result; nothing of them is ever written out.
namespace tls {

struct KeyFree
{
    void operator()(EVP_PKEY *key) const;
};
using KeyHandle = std::unique_ptr<EVP_PKEY, KeyFree>;

struct PrivateKeyRead
{
    enum class Status {
        Opened,
        Unreadable,           // not a private key in PEM or base64 DER
        WrongPassword,        // encrypted, and the password (or its absence) does not open it
        PasswordWithoutNeed,  // opened, but a password was given for a key that has none
    };
    Status status = Status::Unreadable;
    KeyHandle key;       // set when opened, also for PasswordWithoutNeed
    bool encrypted = false;
};

PrivateKeyRead readPrivateKey(const QString &text, const QString &password);

// "RSA", "EC", "ED25519"..., and the size in bits.
QString keyTypeName(const EVP_PKEY *key);
int keyBits(const EVP_PKEY *key);

} // namespace tls
