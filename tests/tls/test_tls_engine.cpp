// The TLS reading lives in a module loaded at the first assessment: found beside the program, it reads;
// missing, the assessment says why the material cannot be checked instead of failing.
#include "common/program_module.h"
#include "lang/text_table.h"
#include "tls/engine.h"
#include "tls/finding_texts.h"
#include "tls_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTlsEngine : public QObject
{
    Q_OBJECT

private slots:
    void moduleBesideTheProgramReads();
    void missingModuleIsNamed();
    void uncheckedMaterialSaysWhy();
};

void TestTlsEngine::moduleBesideTheProgramReads()
{
    const auto engine = tls::loadEngine(common::programModuleFile(QLatin1String(tls::kEngineModule)));
    QVERIFY2(engine.ok(), qPrintable(engine.error()));
    const tls::CertificateAssessment assessment =
        (*engine)->assessCertificate(tls_fixtures::text(u"client_ok.pem"_s), tls_fixtures::testNow());
    QVERIFY(assessment.summary.has_value());
    QVERIFY(assessment.findings.isEmpty());
}

void TestTlsEngine::missingModuleIsNamed()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString file = common::moduleFile(empty.path(), QLatin1String(tls::kEngineModule));
    const auto engine = tls::loadEngine(file);
    QVERIFY(!engine.ok());
    QVERIFY2(engine.error().contains(QDir::toNativeSeparators(file)), qPrintable(engine.error()));
}

void TestTlsEngine::uncheckedMaterialSaysWhy()
{
    lang::TextTable texts;
    texts.Init_Default_Texts();
    const QString reason = u"The module cx5183-openssl.so cannot be loaded"_s;
    const tls::CertificateAssessment certificate = tls::uncheckedCertificate(reason);
    QVERIFY(!certificate.summary.has_value());
    QCOMPARE(certificate.findings.size(), 1);
    QCOMPARE(tls::findingText(certificate.findings.first(), texts, tls::DateStyle::Iso),
             u"the TLS material cannot be checked here: "_s + reason);
    const tls::ServerSetAssessment set = tls::uncheckedServerSet(reason);
    QVERIFY(set.hasFinding(tls::ServerField::Key));
    QCOMPARE(set.findings.first().finding.kind, tls::FindingKind::CannotCheck);
}

QTEST_GUILESS_MAIN(TestTlsEngine)
#include "test_tls_engine.moc"
