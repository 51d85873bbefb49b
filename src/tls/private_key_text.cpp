#include "tls/private_key_text.h"

#include <QRegularExpression>

namespace tls {

bool holdsPemPrivateKey(const QString &text)
{
    // The label before "PRIVATE KEY" names the key's form; every form is a key.
    static const QRegularExpression kKeyArmour(QStringLiteral("-----BEGIN [A-Z0-9 ]*PRIVATE KEY-----"));
    return kKeyArmour.match(text).hasMatch();
}

std::optional<QByteArray> bareBase64(const QByteArray &text)
{
    static const QRegularExpression kBase64Only(QStringLiteral("^[A-Za-z0-9+/=\\s]+$"));
    if (!kBase64Only.match(QString::fromLatin1(text)).hasMatch())
        return std::nullopt;
    QByteArray compact = text;
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

bool holdsPrivateKey(const EngineSource &engine, const QString &text)
{
    if (holdsPemPrivateKey(text))
        return true;
    const std::optional<QByteArray> der = bareBase64(text.trimmed().toLatin1());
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
