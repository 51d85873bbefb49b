/*
 * Turns assessment findings and summaries into user text from the text table. findingText picks
 * the text for a kind with textOf and fills its places with the reason, or with the date formatted
 * by dateText and the certificate's name. The server-set and row variants wrap that text with a
 * field label or a row number. certificateHint and keyHint build the summary hints, and
 * saveAnywayQuestion joins finding lines into the question asked before saving.
 */
#include "tls/finding_texts.h"

#include "lang/language_locale.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QLocale>

using lang::TextId;

namespace tls {

namespace {

TextId textOf(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Missing:
        return TextId::TlsNothingGiven;
    case FindingKind::NotCertificate:
        return TextId::TlsNotCertificate;
    case FindingKind::IncompletePem:
        return TextId::TlsIncompletePem;
    case FindingKind::Expired:
        return TextId::TlsExpired;
    case FindingKind::NotYetValid:
        return TextId::TlsNotYetValid;
    case FindingKind::ExpiresSoon:
        return TextId::TlsExpiresSoon;
    case FindingKind::KeyUnreadable:
        return TextId::TlsKeyUnreadable;
    case FindingKind::KeyTooCostly:
        return TextId::TlsKeyTooCostly;
    case FindingKind::WrongPassword:
        return TextId::TlsWrongPassword;
    case FindingKind::PasswordWithoutEncryption:
        return TextId::TlsPasswordWithoutEncryption;
    case FindingKind::KeyMismatch:
        return TextId::TlsKeyMismatch;
    case FindingKind::NotSignedByRoot:
        return TextId::TlsNotSignedByRoot;
    case FindingKind::RootNotCa:
        return TextId::TlsRootNotCa;
    case FindingKind::CannotCheck:
        return TextId::TlsCannotCheck;
    }
    // Reached only for a value outside the enumerators, which then reads as not a certificate.
    return TextId::TlsNotCertificate;
}

bool isAboutValidity(FindingKind kind)
{
    return kind == FindingKind::Expired || kind == FindingKind::NotYetValid ||
           kind == FindingKind::ExpiresSoon;
}

// The findings that concern one field alone; the others name what they relate.
bool isAboutOneField(FindingKind kind)
{
    // Findings relating two pieces of material, such as KeyMismatch or NotSignedByRoot, get no
    // field label.
    return isAboutValidity(kind) || kind == FindingKind::Missing || kind == FindingKind::NotCertificate ||
           kind == FindingKind::IncompletePem;
}

// The labels of the fields in the communication settings window.
TextId fieldLabel(ServerField field)
{
    switch (field) {
    case ServerField::Key:
        return TextId::TlsKeyLabel;
    case ServerField::ServerCertificate:
        return TextId::TlsServerCertificateLabel;
    case ServerField::RootCertificate:
        return TextId::TlsRootCertificateLabel;
    }
    return TextId::TlsKeyLabel;
}

} // namespace

QString dateText(const QDateTime &date, const DateForm &form)
{
    // A given locale wins over the style. The ISO style takes the UTC date and the others the
    // local date, so near midnight the same moment can show different days.
    if (form.given)
        return lang::dateText(form.locale, date.toLocalTime().date());
    if (form.style == DateStyle::Iso)
        return date.toUTC().date().toString(Qt::ISODate);
    return QLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat);
}

QString findingText(const Finding &finding, const lang::TextTable &texts, const DateForm &form)
{
    QString text = texts[textOf(finding.kind)];
    // CannotCheck fills its place with the reason and takes no date or name.
    if (finding.kind == FindingKind::CannotCheck)
        return text.arg(finding.reason);
    if (!isAboutValidity(finding.kind))
        return text;
    // Only validity findings carry a date; the common name, when present, wraps the text with
    // TlsAboutCertificate.
    text = text.arg(dateText(finding.date, form));
    if (finding.commonName.isEmpty())
        return text;
    return texts[TextId::TlsAboutCertificate].arg(text, finding.commonName);
}

QString findingText(const ServerFinding &finding, const lang::TextTable &texts, const DateForm &form)
{
    QString text = findingText(finding.finding, texts, form);
    if (!isAboutOneField(finding.finding.kind))
        return text;
    return texts[TextId::TlsFieldFinding].arg(texts[fieldLabel(finding.field)], text);
}

QString rowFindingText(int row, const Finding &finding, const lang::TextTable &texts, const DateForm &form)
{
    return texts[TextId::TlsRowFinding].arg(QString::number(row), findingText(finding, texts, form));
}

QString certificateHint(const CertificateSummary &summary, const lang::TextTable &texts, const DateForm &form)
{
    QStringList lines = {
        texts[TextId::TlsSubject].arg(summary.subject),
        texts[TextId::TlsIssuer].arg(summary.issuer),
        texts[TextId::TlsValidFrom].arg(dateText(summary.validFrom, form)),
        texts[TextId::TlsValidTo].arg(dateText(summary.validTo, form)),
        texts[TextId::TlsFingerprint].arg(summary.sha256),
    };
    // The five lines above are always present; the key line appears only when the key type is
    // known.
    if (!summary.key.type.isEmpty())
        lines.append(texts[TextId::TlsPublicKey].arg(summary.key.type, QString::number(summary.key.bits)));
    return lines.join(u'\n');
}

QString keyHint(const KeySummary &key, const lang::TextTable &texts)
{
    // A readable key wins; otherwise tooCostly is tested before encrypted, so a key flagged both
    // shows the not-tried text.
    if (!key.type.isEmpty())
        return texts[TextId::TlsPrivateKey].arg(key.type, QString::number(key.bits));
    if (key.tooCostly)
        return texts[TextId::TlsEncryptedKeyNotTried];
    if (key.encrypted)
        return texts[TextId::TlsEncryptedKey];
    return QString();
}

QString saveAnywayQuestion(const QStringList &findingLines, const lang::TextTable &texts)
{
    // The findings are set apart from the opening and from the question by a blank line each.
    return texts[TextId::TlsFindingsFound] + QStringLiteral("\n\n") + findingLines.join(u'\n') +
           QStringLiteral("\n\n") + texts[TextId::TlsSaveAnyway];
}

} // namespace tls
