#pragma once

#include "tls/openssl/openssl_handles.h"

#include <QString>

// Opens the server's private key with its password. The key and the password stay in memory only as
// long as the caller holds the result; nothing of them is ever written out.
namespace tls {

struct PrivateKeyRead
{
    enum class Status {
        Opened,
        Unreadable,          // not a private key in PEM or base64 DER
        WrongPassword,       // encrypted, and the password (or its absence) does not open it
        PasswordWithoutNeed, // opened, but a password was given for a key that has none
        TooCostly,           // encrypted with a derivation beyond the bounds; not tried
    };
    Status status = Status::Unreadable;
    KeyHandle key; // set when opened, also for PasswordWithoutNeed
    bool encrypted = false;
};

// A key whose protection is too costly to open (keyProtectionTooCostly) is not tried at all.
PrivateKeyRead readPrivateKey(const QString &text, const QString &password);

} // namespace tls
