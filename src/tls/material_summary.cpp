#include "tls/material_summary.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"

namespace tls {

using lang::TextId;

QString certificateLine(const CertificateSummary &summary, const lang::TextTable &texts, const DateForm &form)
{
    const QString subject =
        summary.commonName.isEmpty() ? summary.subject : QStringLiteral("CN=") + summary.commonName;
    return texts[TextId::TlsCertificateLine].arg(subject, dateText(summary.validTo, form));
}

QString keyLine(const KeySummary &key, const lang::TextTable &texts)
{
    if (!key.type.isEmpty()) {
        return texts[key.encrypted ? TextId::TlsEncryptedKeyLine : TextId::TlsKeyLine].arg(
            key.type, QString::number(key.bits));
    }
    return texts[key.encrypted || key.tooCostly ? TextId::TlsKeyNotOpenedLine : TextId::TlsKeyUnreadableLine];
}

} // namespace tls
