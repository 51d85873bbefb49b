#pragma once

#include <QByteArray>
#include <optional>

// TLS material given as a file: the PEM text of a certificate or private key in DER form, and whether a
// text holds a PEM block at all.
namespace tls::openssl {

// The PEM form of a DER certificate or private key (plain or encrypted PKCS#8, or a traditional RSA,
// EC or DSA key), with LF line ends; none when the bytes are exactly none of these.
std::optional<QByteArray> pemOfDer(const QByteArray &der);

// Whether the text holds at least one whole PEM block (armour and base64 body) of any kind.
bool holdsPemBlock(const QByteArray &text);

} // namespace tls::openssl
