#include "tls/openssl/certificate_reading.h"

#include "tls/bare_base64.h"

#include <openssl/asn1.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

// The certificate is read with OpenSSL itself rather than through QSslCertificate: the library's
// decoding is most of the cost, and Qt would decode each certificate again for the checks between them.
namespace tls::openssl {

namespace {

const QLatin1String kPemBegin("-----BEGIN");
const QLatin1String kCertificateBegin("-----BEGIN CERTIFICATE-----");
const QLatin1String kCertificateEnd("-----END CERTIFICATE-----");

CertificateHandle readPem(const QString &text)
{
    const QByteArray bytes = normalisedPem(text);
    const BioHandle bio = memoryBio(bytes);
    return CertificateHandle(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

CertificateHandle readDer(const QByteArray &der)
{
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    CertificateHandle certificate(d2i_X509(nullptr, &data, long(der.size())));
    // Bytes after the certificate make the text something else.
    if (data != reinterpret_cast<const unsigned char *>(der.constData()) + der.size())
        return nullptr;
    return certificate;
}

// The certificate of the text, or why there is none.
struct Parsed
{
    CertificateHandle certificate;
    FindingKind failure = FindingKind::NotCertificate;
};

Parsed parse(const QString &text)
{
    Parsed parsed;
    if (text.contains(kPemBegin)) {
        parsed.certificate = readPem(text);
        if (!parsed.certificate && text.contains(kCertificateBegin) && !text.contains(kCertificateEnd))
            parsed.failure = FindingKind::IncompletePem;
    } else if (const std::optional<QByteArray> der = bareBase64Der(text)) {
        parsed.certificate = readDer(*der);
    }
    // A failed read leaves its reasons queued, where the next unrelated call would find them.
    ERR_clear_error();
    return parsed;
}

QString entryValue(const X509_NAME_ENTRY *entry)
{
    unsigned char *utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
    if (length < 0)
        return QString();
    QString value = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length);
    OPENSSL_free(utf8);
    return value;
}

QString entryName(const X509_NAME_ENTRY *entry)
{
    const ASN1_OBJECT *object = X509_NAME_ENTRY_get_object(entry);
    const int nid = OBJ_obj2nid(object);
    if (nid != NID_undef)
        return QString::fromLatin1(OBJ_nid2sn(nid));
    char dotted[80];
    OBJ_obj2txt(dotted, sizeof dotted, object, 1);
    return QString::fromLatin1(dotted);
}

// "CN=..., O=..." in the certificate's order, and the common names on their own.
QString distinguishedName(const X509_NAME *name, QStringList *commonNames = nullptr)
{
    QStringList parts;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY *entry = X509_NAME_get_entry(name, i);
        const QString value = entryValue(entry);
        parts.append(entryName(entry) + u'=' + value);
        if (commonNames && OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry)) == NID_commonName)
            commonNames->append(value);
    }
    return parts.join(QStringLiteral(", "));
}

QDateTime moment(const ASN1_TIME *time)
{
    struct tm parts = {};
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1)
        return QDateTime();
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

QString fingerprint(const X509 *certificate)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificate, EVP_sha256(), digest, &length) != 1)
        return QString();
    const QByteArray bytes(reinterpret_cast<const char *>(digest), int(length));
    return QString::fromLatin1(bytes.toHex(':').toUpper());
}

CertificateSummary summaryOf(const X509 *certificate)
{
    CertificateSummary summary;
    QStringList commonNames;
    summary.subject = distinguishedName(X509_get_subject_name(certificate), &commonNames);
    summary.commonName = commonNames.join(QStringLiteral(", "));
    summary.issuer = distinguishedName(X509_get_issuer_name(certificate));
    summary.validFrom = moment(X509_get0_notBefore(certificate));
    summary.validTo = moment(X509_get0_notAfter(certificate));
    summary.sha256 = fingerprint(certificate);
    if (const EVP_PKEY *key = X509_get0_pubkey(certificate))
        summary.key = {keyTypeName(key), keyBits(key)};
    ERR_clear_error();
    return summary;
}

QList<Finding> validityFindings(const CertificateSummary &summary, const QDateTime &now)
{
    if (now > summary.validTo)
        return {{FindingKind::Expired, summary.validTo, summary.commonName, {}}};
    if (now < summary.validFrom)
        return {{FindingKind::NotYetValid, summary.validFrom, summary.commonName, {}}};
    if (now.addDays(kSoonDays) >= summary.validTo)
        return {{FindingKind::ExpiresSoon, summary.validTo, summary.commonName, {}}};
    return {};
}

} // namespace

CertificateAssessment assessCertificate(const QString &text, const QDateTime &now, CertificateHandle *parsed)
{
    if (text.trimmed().isEmpty())
        return {std::nullopt, {{FindingKind::Missing, {}, {}, {}}}};
    Parsed read = parse(text);
    if (!read.certificate)
        return {std::nullopt, {{read.failure, {}, {}, {}}}};
    CertificateAssessment assessment;
    assessment.summary = summaryOf(read.certificate.get());
    assessment.findings = validityFindings(*assessment.summary, now);
    if (parsed)
        *parsed = std::move(read.certificate);
    return assessment;
}

} // namespace tls::openssl
