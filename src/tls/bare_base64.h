#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <optional>

// DER material written as base64 without its PEM armour, as some tools export it. Header only: the
// layer reads files with it and the module cx5183-openssl, which links no layer, reads keys and
// certificates with it.
namespace tls {

// A text of base64 characters, blanks and line breaks only.
inline bool isBareBase64(const QString &text)
{
    static const QRegularExpression kBase64Only(QStringLiteral("^[A-Za-z0-9+/=\\s]+$"));
    return kBase64Only.match(text).hasMatch();
}

// The DER bytes of such a text, the blanks and line breaks left out; nothing when it is no such text or
// its base64 is broken.
inline std::optional<QByteArray> bareBase64Der(const QString &text)
{
    if (!isBareBase64(text))
        return std::nullopt;
    QByteArray compact = text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace tls
