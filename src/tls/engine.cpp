#include "tls/engine.h"

#include "common/program_module.h"

#include <algorithm>

namespace tls {

namespace {

struct ProgramEngine
{
    const Engine *engine = nullptr;
    QString failure;
};

// Loaded once, at the first use, from beside the program.
const ProgramEngine &loadedProgramEngine()
{
    static const ProgramEngine loaded = [] {
        const common::Expected<const Engine *> engine =
            loadEngine(common::programModuleFile(QLatin1String(kEngineModule)));
        return engine ? ProgramEngine{*engine, {}} : ProgramEngine{nullptr, engine.error()};
    }();
    return loaded;
}

Finding cannotCheck(const QString &reason)
{
    Finding finding;
    finding.kind = FindingKind::CannotCheck;
    finding.reason = reason;
    return finding;
}

} // namespace

common::Expected<const Engine *> loadEngine(const QString &moduleFile)
{
    const common::Expected<QFunctionPointer> entry = common::loadModuleEntry(moduleFile, kEngineEntry);
    if (!entry)
        return common::fail(entry.error());
    // The entry's type is the one the module declares through this header.
    if (const Engine *engine = reinterpret_cast<EngineEntry>(*entry)())
        return engine;
    return common::fail(QStringLiteral("The module %1 has no TLS engine").arg(moduleFile));
}

common::Expected<const Engine *> programEngine()
{
    const ProgramEngine &loaded = loadedProgramEngine();
    if (!loaded.engine)
        return common::fail(loaded.failure);
    return loaded.engine;
}

CertificateAssessment uncheckedCertificate(const QString &reason)
{
    return {std::nullopt, {cannotCheck(reason)}};
}

ServerSetAssessment uncheckedServerSet(const QString &reason)
{
    ServerSetAssessment assessment;
    assessment.findings.append({ServerField::Key, cannotCheck(reason)});
    return assessment;
}

CertificateAssessment assessCertificate(const QString &text, const QDateTime &now)
{
    const ProgramEngine &loaded = loadedProgramEngine();
    return loaded.engine ? loaded.engine->assessCertificate(text, now) : uncheckedCertificate(loaded.failure);
}

ServerSetAssessment assessServerSet(const ServerSetTexts &texts, const QDateTime &now)
{
    const ProgramEngine &loaded = loadedProgramEngine();
    return loaded.engine ? loaded.engine->assessServerSet(texts, now) : uncheckedServerSet(loaded.failure);
}

bool ServerSetAssessment::hasFinding(ServerField field) const
{
    return std::any_of(findings.begin(), findings.end(),
                       [field](const ServerFinding &finding) { return finding.field == field; });
}

} // namespace tls
