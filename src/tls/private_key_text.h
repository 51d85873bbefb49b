#pragma once

#include "tls/engine.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Whether a text holds a private key. A certificate field must never hold one: whatever it holds is
// saved, compiled into the banks, kept in the history and sent to the device as a certificate.
namespace tls {

// Whether the text holds the PEM armour of a private key of any kind ("-----BEGIN PRIVATE KEY-----",
// "ENCRYPTED PRIVATE KEY", "RSA PRIVATE KEY", "EC PRIVATE KEY", ...), anywhere in it. Needs no engine,
// so it answers also where the module is missing.
bool holdsPemPrivateKey(const QString &text);

// Whether the text of a certificate field holds a private key: its PEM armour, or base64 without armour
// that the engine reads as a DER key. The engine is asked only for a text of base64 alone; without one
// such a text cannot be told from a certificate and is not called a key.
bool holdsPrivateKey(const EngineSource &engine, const QString &text);

} // namespace tls
