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
    void sourceKeepsWhatItFound();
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
    const tls::FoundEngine none = common::fail(reason);
    const tls::CertificateAssessment certificate =
        tls::assessCertificate(none, tls_fixtures::text(u"client_ok.pem"_s), tls_fixtures::testNow());
    QVERIFY(!certificate.summary.has_value());
    QCOMPARE(certificate.findings.size(), 1);
    QCOMPARE(tls::findingText(certificate.findings.first(), texts, tls::DateStyle::Iso),
             u"the TLS material cannot be checked here: "_s + reason);
    const tls::ServerSetAssessment set =
        tls::assessServerSet(none, {tls_fixtures::text(u"server.key"_s), tls_fixtures::kPassword, {}, {}},
                             tls_fixtures::testNow());
    QVERIFY(set.hasFinding(tls::ServerField::Key));
    QCOMPARE(set.findings.first().finding.kind, tls::FindingKind::CannotCheck);
}

// A source loads its module once, at its first call, and its copies share what it found: the module
// placed where a source found none stays unseen by it and by its copy, while a new source finds it.
void TestTlsEngine::sourceKeepsWhatItFound()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = common::moduleFile(folder.path(), QLatin1String(tls::kEngineModule));
    const tls::EngineSource source = tls::moduleEngine(file);
    const tls::EngineSource copy = source;
    QVERIFY(!source().ok());
    QVERIFY(QFile::copy(common::programModuleFile(QLatin1String(tls::kEngineModule)), file));
    QVERIFY(!source().ok());
    QVERIFY(!copy().ok());
    const tls::FoundEngine fresh = tls::moduleEngine(file)();
    QVERIFY2(fresh.ok(), qPrintable(fresh.error()));
}

QTEST_GUILESS_MAIN(TestTlsEngine)
#include "test_tls_engine.moc"
