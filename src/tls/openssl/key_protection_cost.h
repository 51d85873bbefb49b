#pragma once

#include <QString>
#include <cstdint>

// What opening an encrypted key would cost, read from its key-derivation parameters before anything
// is derived: a key file may ask for any amount of work, and the assessment runs in the windows and in
// every command that looks at TLS material.
namespace tls {

// The most PBKDF2 (or PKCS#12 and PKCS#5 v1.5) iterations a key may ask for. Tools make keys with a
// few thousand (OpenSSL 2048) up to about a million (the current advice for PBKDF2 with SHA-1 is
// 1.3 million); deriving at this bound takes about a second, while a key that asks for 2^31 iterations
// kept every window and command busy for minutes.
inline constexpr std::uint64_t kMaxKeyIterations = 2'000'000;

// The most scrypt work, N * r * p, a key may ask for: 2^20 is N = 2^17 with r = 8 and p = 1, about a
// second, eight times the usual interactive setting.
inline constexpr std::uint64_t kMaxScryptWork = std::uint64_t(1) << 20;

// Whether a key in the text (PEM, or base64 DER without armour) is an encrypted PKCS#8 key whose
// derivation asks for more than the bounds above. Nothing is derived or decrypted to tell.
bool keyProtectionTooCostly(const QString &keyText);

} // namespace tls
