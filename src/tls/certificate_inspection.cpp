/*
 * Reads the first certificate of a pasted text, PEM or bare base64 DER, and sums up what it says
 * and whether it is valid at a given moment. inspectCertificate rejects a blank text and has parse
 * pick the format and report why nothing was found. It then builds the summary with summaryOf,
 * which draws on distinguishedName and publicKeyOf, and judges it with validityFindings. A text
 * that yields no certificate gives exactly one finding and no summary.
 */
#include "tls/certificate_inspection.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>

namespace tls {

namespace {

const QLatin1String kPemBegin("-----BEGIN");
const QLatin1String kCertificateBegin("-----BEGIN CERTIFICATE-----");
const QLatin1String kCertificateEnd("-----END CERTIFICATE-----");

// A text of base64 characters, blanks and line breaks only: a DER certificate without its armour.
std::optional<QByteArray> bareBase64(const QString &text)
{
    static const QRegularExpression kBase64Only(QStringLiteral("^[A-Za-z0-9+/=\\s]+$"));
    if (!kBase64Only.match(text).hasMatch())
        return std::nullopt;
    QByteArray compact = text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The certificate of the text, or why there is none.
struct Parsed
{
    // The default is a null certificate with NotCertificate; failure is only read when the
    // certificate is null, so a successful parse carries NotCertificate as filler.
    QSslCertificate certificate = QSslCertificate(QByteArray());
    FindingKind failure = FindingKind::NotCertificate;
};

Parsed parse(const QString &text)
{
    // Any text with a PEM header is read as PEM only, and only the first certificate found is
    // used. A text with the certificate header but without its end line gives IncompletePem.
    if (text.contains(kPemBegin)) {
        const QList<QSslCertificate> found = QSslCertificate::fromData(text.toLatin1(), QSsl::Pem);
        if (!found.isEmpty() && !found.first().isNull())
            return {found.first(), FindingKind::NotCertificate};
        const bool cut = text.contains(kCertificateBegin) && !text.contains(kCertificateEnd);
        return {QSslCertificate(QByteArray()), cut ? FindingKind::IncompletePem : FindingKind::NotCertificate};
    }
    if (const std::optional<QByteArray> der = bareBase64(text)) {
        const QList<QSslCertificate> found = QSslCertificate::fromData(*der, QSsl::Der);
        if (!found.isEmpty() && !found.first().isNull())
            return {found.first(), FindingKind::NotCertificate};
    }
    return Parsed();
}

QString distinguishedName(const QSslCertificate &certificate, bool issuer)
{
    QStringList parts;
    const QList<QByteArray> attributes =
        issuer ? certificate.issuerInfoAttributes() : certificate.subjectInfoAttributes();
    // Every value of a repeated attribute becomes its own part, so a subject with two OU values
    // gives e.g. "CN=a, OU=b, OU=c".
    for (const QByteArray &attribute : attributes) {
        const QStringList values =
            issuer ? certificate.issuerInfo(attribute) : certificate.subjectInfo(attribute);
        for (const QString &value : values)
            parts.append(QString::fromLatin1(attribute) + u'=' + value);
    }
    return parts.join(QStringLiteral(", "));
}

PublicKeySummary publicKeyOf(const QSslCertificate &certificate)
{
    const QSslKey key = certificate.publicKey();
    switch (key.algorithm()) {
    case QSsl::Rsa:
        return {QStringLiteral("RSA"), key.length()};
    case QSsl::Ec:
        return {QStringLiteral("EC"), key.length()};
    case QSsl::Dsa:
        return {QStringLiteral("DSA"), key.length()};
    case QSsl::Dh:
        return {QStringLiteral("DH"), key.length()};
    // An opaque key gives an empty type and 0 bits, which certificateHint treats as unknown and
    // leaves out.
    case QSsl::Opaque:
        break;
    }
    return {};
}

CertificateSummary summaryOf(const QSslCertificate &certificate)
{
    CertificateSummary summary;
    summary.commonName = certificate.subjectInfo(QSslCertificate::CommonName).join(QStringLiteral(", "));
    summary.subject = distinguishedName(certificate, false);
    summary.issuer = distinguishedName(certificate, true);
    summary.validFrom = certificate.effectiveDate().toUTC();
    summary.validTo = certificate.expiryDate().toUTC();
    // toHex(':') gives lower-case pairs such as "ab:0f", made "AB:0F" here.
    summary.sha256 = QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
    summary.key = publicKeyOf(certificate);
    summary.der = certificate.toDer();
    return summary;
}

QList<Finding> validityFindings(const CertificateSummary &summary, const QDateTime &now)
{
    // The checks run in this order and return one finding at most. A now equal to validTo is not
    // yet expired; it counts as ExpiresSoon, as does any moment with kSoonDays days or fewer left.
    if (now > summary.validTo)
        return {{FindingKind::Expired, summary.validTo, summary.commonName}};
    if (now < summary.validFrom)
        return {{FindingKind::NotYetValid, summary.validFrom, summary.commonName}};
    if (now.addDays(kSoonDays) >= summary.validTo)
        return {{FindingKind::ExpiresSoon, summary.validTo, summary.commonName}};
    return {};
}

} // namespace

CertificateInspection inspectCertificate(const QString &text, const QDateTime &now)
{
    // Blank or whitespace-only text is Missing and is never parsed.
    if (text.trimmed().isEmpty())
        return {std::nullopt, {{FindingKind::Missing, {}, {}}}};
    const Parsed parsed = parse(text);
    if (parsed.certificate.isNull())
        return {std::nullopt, {{parsed.failure, {}, {}}}};
    CertificateInspection inspection;
    inspection.summary = summaryOf(parsed.certificate);
    inspection.findings = validityFindings(*inspection.summary, now);
    return inspection;
}

} // namespace tls
