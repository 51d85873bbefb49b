#include "cli/tls_warnings.h"

#include "settings/server_set_texts.h"
#include "tables/certificates_assessment.h"
#include "tls/finding_texts.h"

using namespace settings;

namespace cli {

QStringList serverSetWarnings(const ParameterValues &values, const tls::EngineSource &engine,
                              const QDateTime &now, const lang::TextTable &texts)
{
    if (!flagSet(values, TLS_Server_Enable))
        return {};
    QStringList lines;
    const tls::ServerSetAssessment assessment = tls::assessServerSet(engine(), serverSetTexts(values), now);
    for (const tls::ServerFinding &finding : assessment.findings)
        lines.append(tls::findingText(finding, texts, tls::DateStyle::Iso));
    return lines;
}

QStringList knownCertificateWarnings(const tables::GridModel &grid, const tls::EngineSource &engine,
                                     const QDateTime &now, const lang::TextTable &texts)
{
    QStringList lines;
    for (const auto &known : tables::certificates::assessKnownCertificates(engine, grid, now)) {
        for (const tls::Finding &finding : known.assessment.findings)
            lines.append(tls::rowFindingText(known.row, finding, texts, tls::DateStyle::Iso));
    }
    return lines;
}

} // namespace cli
