#include "settings/certificate_keys.h"

#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/setting_names.h"
#include "tls/private_key_text.h"

namespace settings {

QString KeyInCertificate::message(const lang::TextTable &texts) const
{
    const QString field =
        QStringLiteral("%1 (%2)").arg(texts[settingLabel(param)], QLatin1String(parameterInfo(param).key));
    return texts[lang::TextId::CertificateFieldHoldsKey].arg(field);
}

std::optional<KeyInCertificate> keyInCertificateField(const tls::ServerSetTexts &set,
                                                      const tls::EngineSource &engine)
{
    if (tls::holdsPrivateKey(engine, set.serverCertificate))
        return KeyInCertificate{TLS_Server_Server_Certificate};
    if (tls::holdsPrivateKey(engine, set.rootCertificate))
        return KeyInCertificate{TLS_Server_Root_Certificate};
    return std::nullopt;
}

} // namespace settings
