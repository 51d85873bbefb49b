/*
 * Finds the TLS engine in a loadable module and routes assessments through it. A missing engine
 * turns into a CannotCheck finding that carries the load failure's reason.
 */
#include "tls/engine.h"

#include "common/program_module.h"

#include <algorithm>
#include <memory>

namespace tls {

namespace {

Finding cannotCheck(const QString &reason)
{
    Finding finding;
    finding.kind = FindingKind::CannotCheck;
    finding.reason = reason;
    return finding;
}

} // namespace

FoundEngine loadEngine(const QString &moduleFile)
{
    const common::Expected<QFunctionPointer> entry = common::loadModuleEntry(moduleFile, kEngineEntry);
    if (!entry)
        return common::fail(entry.error());
    // The entry's type is the one the module declares through this header.
    if (const Engine *engine = reinterpret_cast<EngineEntry>(*entry)())
        return engine;
    return common::fail(QStringLiteral("The module %1 has no TLS engine").arg(moduleFile));
}

EngineSource moduleEngine(const QString &moduleFile)
{
    // The cache lives in shared state, so copies of the source share one load. Whatever the first
    // call found, engine or failure, is kept, and a failed load is not retried.
    auto found = std::make_shared<std::optional<FoundEngine>>();
    return [found, moduleFile]() -> FoundEngine {
        if (!*found)
            *found = loadEngine(moduleFile);
        return **found;
    };
}

EngineSource programEngine()
{
    return moduleEngine(common::programModuleFile(QLatin1String(kEngineModule)));
}

CertificateAssessment uncheckedCertificate(const QString &reason)
{
    return {std::nullopt, {cannotCheck(reason)}};
}

ServerSetAssessment uncheckedServerSet(const QString &reason)
{
    ServerSetAssessment assessment;
    // With no engine, the one finding is attached to the Key field.
    assessment.findings.append({ServerField::Key, cannotCheck(reason)});
    return assessment;
}

CertificateAssessment assessCertificate(const FoundEngine &engine, const QString &text, const QDateTime &now)
{
    return engine ? (*engine)->assessCertificate(text, now) : uncheckedCertificate(engine.error());
}

ServerSetAssessment assessServerSet(const FoundEngine &engine, const ServerSetTexts &texts,
                                    const QDateTime &now)
{
    return engine ? (*engine)->assessServerSet(texts, now) : uncheckedServerSet(engine.error());
}

bool ServerSetAssessment::hasFinding(ServerField field) const
{
    // True when any finding concerns that field, whatever its kind.
    return std::any_of(findings.begin(), findings.end(),
                       [field](const ServerFinding &finding) { return finding.field == field; });
}

} // namespace tls
