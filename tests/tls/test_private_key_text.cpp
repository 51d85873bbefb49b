// A private key told in a text of a certificate field, in every form a key file comes in, with the
// engine and, for PEM, without it.
#include "support/test_files.h"
#include "tls/engine.h"
#include "tls/private_key_text.h"
#include "tls_fixtures.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPrivateKeyText : public QObject
{
    Q_OBJECT

private slots:
    void keysAreTold_data();
    void keysAreTold();
};

namespace {

QString fixture(const QString &name)
{
    return QString::fromLatin1(test_support::readAll(tls_fixtures::dir() + name));
}

QString armoured(const QString &label)
{
    return u"-----BEGIN %1-----\nMIIBOgIBAAJBAKj34GkxFhD90vcNLYLInFEX6Ppy1tPf9Cnzj4p4WGeKLs1Pt8Qu\n-----END %1-----\n"_s
        .arg(label);
}

} // namespace

void TestPrivateKeyText::keysAreTold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("key");              // with the engine
    QTest::addColumn<bool>("keyWithoutEngine"); // where the module is missing
    QTest::newRow("certificate") << fixture(u"server.pem"_s) << false << false;
    QTest::newRow("base64 certificate") << fixture(u"client_ok.b64"_s) << false << false;
    QTest::newRow("notes") << fixture(u"garbage.txt"_s) << false << false;
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("a word of base64 letters") << u"test"_s << false << false;
    QTest::newRow("public key") << armoured(u"PUBLIC KEY"_s) << false << false;
    QTest::newRow("PKCS#8") << fixture(u"other.key"_s) << true << true;
    QTest::newRow("encrypted PKCS#8") << fixture(u"server.key"_s) << true << true;
    QTest::newRow("traditional RSA") << fixture(u"server_rsa_traditional.key"_s) << true << true;
    QTest::newRow("traditional EC") << fixture(u"other_ec_traditional.key"_s) << true << true;
    QTest::newRow("traditional DSA") << armoured(u"DSA PRIVATE KEY"_s) << true << true;
    QTest::newRow("OpenSSH") << armoured(u"OPENSSH PRIVATE KEY"_s) << true << true;
    QTest::newRow("key after a certificate")
        << fixture(u"server.pem"_s) + u"\r\n"_s + fixture(u"other.key"_s) << true << true;
    QTest::newRow("key armour cut short") << u"  -----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMG"_s << true << true;
    // Without the armour only the engine tells a key from a certificate.
    QTest::newRow("base64 PKCS#8 DER") << fixture(u"other_key.b64"_s) << true << false;
    QTest::newRow("base64 encrypted PKCS#8 DER")
        << QString::fromLatin1(test_support::readAll(tls_fixtures::dir() + u"server_key.der"_s).toBase64())
        << true << false;
}

void TestPrivateKeyText::keysAreTold()
{
    QFETCH(QString, text);
    QFETCH(bool, key);
    QFETCH(bool, keyWithoutEngine);
    const tls::FoundEngine engine = tls_fixtures::engine();
    QVERIFY2(engine.ok(), qPrintable(engine.error()));
    QCOMPARE(tls::holdsPrivateKey([&engine] { return engine; }, text), key);
    const tls::EngineSource missing = [] { return tls::FoundEngine(common::fail(u"no module here"_s)); };
    QCOMPARE(tls::holdsPrivateKey(missing, text), keyWithoutEngine);
    QCOMPARE(tls::holdsPemPrivateKey(text), keyWithoutEngine);
}

QTEST_GUILESS_MAIN(TestPrivateKeyText)
#include "test_private_key_text.moc"
