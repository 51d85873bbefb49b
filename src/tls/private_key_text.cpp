#include "tls/private_key_text.h"

#include "tls/bare_base64.h"

#include <QRegularExpression>

namespace tls {

bool holdsPemPrivateKey(const QString &text)
{
    // The label before "PRIVATE KEY" names the key's form; every form is a key.
    static const QRegularExpression kKeyArmour(QStringLiteral("-----BEGIN [A-Z0-9 ]*PRIVATE KEY-----"));
    return kKeyArmour.match(text).hasMatch();
}

bool holdsPrivateKey(const EngineSource &engine, const QString &text)
{
    if (holdsPemPrivateKey(text))
        return true;
    const std::optional<QByteArray> der = bareBase64Der(text.trimmed());
    if (!der || der->isEmpty())
        return false;
    const FoundEngine found = engine();
    if (!found)
        return false;
    // The engine writes a DER key under its key's armour, a certificate under a certificate's.
    const std::optional<QByteArray> pem = (*found)->pemOfDer(*der);
    return pem && holdsPemPrivateKey(QString::fromLatin1(*pem));
}

} // namespace tls
