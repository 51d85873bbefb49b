// Keys whose protection asks for more work than the assessment may spend are told, not opened. The
// keys are made with OpenSSL's own routines that set the key-derivation parameters without deriving
// anything, so making a key of 2^31 - 1 iterations costs nothing here; were the assessment to derive
// it, the test would run for minutes and time out.
#include "lang/text_table.h"
#include "tls/finding_texts.h"
#include "tls/openssl/key_protection_cost.h"
#include "tls/openssl/private_key_reading.h"
#include "tls/server_set_assessment.h"
#include "tls_fixtures.h"

#include <QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

enum class Scheme { Pbkdf2, Scrypt, Pkcs12 };

// An encrypted PKCS#8 key under the given derivation; the encrypted bytes are random, since nothing
// may ever get as far as decrypting them.
QString encryptedKey(Scheme scheme, quint64 cost)
{
    unsigned char salt[16] = {};
    unsigned char iv[16] = {};
    RAND_bytes(salt, sizeof salt);
    RAND_bytes(iv, sizeof iv);
    X509_ALGOR *algorithm = nullptr;
    switch (scheme) {
    case Scheme::Pbkdf2:
        algorithm =
            PKCS5_pbe2_set_iv(EVP_aes_256_cbc(), int(cost), salt, sizeof salt, iv, NID_hmacWithSHA256);
        break;
    case Scheme::Scrypt: // cost is p, with N = 2^14 and r = 8
        algorithm = PKCS5_pbe2_set_scrypt(EVP_aes_256_cbc(), salt, sizeof salt, iv, 1 << 14, 8, cost);
        break;
    case Scheme::Pkcs12:
        algorithm = PKCS5_pbe_set(NID_pbe_WithSHA1And3_Key_TripleDES_CBC, int(cost), salt, sizeof salt);
        break;
    }
    X509_SIG *encrypted = X509_SIG_new();
    X509_ALGOR *into = nullptr;
    ASN1_OCTET_STRING *data = nullptr;
    X509_SIG_getm(encrypted, &into, &data);
    unsigned char bytes[64] = {};
    RAND_bytes(bytes, sizeof bytes);
    if (!algorithm || X509_ALGOR_copy(into, algorithm) != 1 ||
        ASN1_OCTET_STRING_set(data, bytes, sizeof bytes) != 1)
        qFatal("the key cannot be made");
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8(bio, encrypted);
    char *pem = nullptr;
    const long length = BIO_get_mem_data(bio, &pem);
    const QString text = QString::fromLatin1(pem, length);
    BIO_free(bio);
    X509_SIG_free(encrypted);
    X509_ALGOR_free(algorithm);
    return text;
}

// The base64 DER between the armour lines.
QString bare(const QString &pem)
{
    QStringList lines = pem.split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(1, lines.size() - 2).join(u'\n');
}

} // namespace

class TestKeyProtectionCost : public QObject
{
    Q_OBJECT

private slots:
    void costlyKeysAreNotOpened_data();
    void costlyKeysAreNotOpened();
    void keyWithinTheBoundsStillOpens();
};

void TestKeyProtectionCost::costlyKeysAreNotOpened_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("tooCostly");
    const QString huge = encryptedKey(Scheme::Pbkdf2, INT_MAX);
    QTest::newRow("PBKDF2, 2^31 - 1 iterations") << huge << true;
    QTest::newRow("the same as bare base64") << bare(huge) << true;
    QTest::newRow("the same after a certificate") << tls_fixtures::text(u"server.pem"_s) + huge << true;
    QTest::newRow("PBKDF2, one over the bound")
        << encryptedKey(Scheme::Pbkdf2, tls::kMaxKeyIterations + 1) << true;
    QTest::newRow("PBKDF2, at the bound") << encryptedKey(Scheme::Pbkdf2, tls::kMaxKeyIterations) << false;
    QTest::newRow("PBKDF2, OpenSSL's usual 2048") << encryptedKey(Scheme::Pbkdf2, 2048) << false;
    QTest::newRow("scrypt, p = 1024") << encryptedKey(Scheme::Scrypt, 1024) << true;
    QTest::newRow("scrypt, p = 1") << encryptedKey(Scheme::Scrypt, 1) << false;
    QTest::newRow("PKCS#12 scheme, 2^31 - 1 iterations") << encryptedKey(Scheme::Pkcs12, INT_MAX) << true;
    QTest::newRow("plain key") << tls_fixtures::text(u"other.key"_s) << false;
    QTest::newRow("no key") << u"garbage"_s << false;
}

void TestKeyProtectionCost::costlyKeysAreNotOpened()
{
    QFETCH(QString, key);
    QFETCH(bool, tooCostly);
    QCOMPARE(tls::keyProtectionTooCostly(key), tooCostly);
    if (!tooCostly)
        return; // the others are opened, and the random bytes of the made ones would only be refused

    // The settings window, the check, certs and the report all assess the set this way.
    const tls::ServerSetTexts set{key, tls_fixtures::kPassword, tls_fixtures::text(u"server.pem"_s),
                                  tls_fixtures::text(u"root.pem"_s)};
    const tls::ServerSetAssessment assessment =
        tls::assessServerSet(tls_fixtures::engine(), set, tls_fixtures::testNow());
    QCOMPARE(assessment.findings.size(), 1);
    QCOMPARE(assessment.findings.first().field, tls::ServerField::Key);
    QCOMPARE(assessment.findings.first().finding.kind, tls::FindingKind::KeyTooCostly);
    QVERIFY(assessment.key.encrypted);
    lang::TextTable texts;
    texts.Init_Default_Texts();
    // The field's hint says why the key was not opened, not that the password failed.
    QCOMPARE(tls::keyHint(assessment.key, texts),
             u"Private key: encrypted, not opened (too costly to check here)"_s);
    QCOMPARE(tls::findingText(assessment.findings.first().finding, texts, tls::DateStyle::Iso),
             u"the key's protection is too costly to check here"_s);
}

void TestKeyProtectionCost::keyWithinTheBoundsStillOpens()
{
    // The server key of the fixtures, encrypted by the OpenSSL tool with its usual 2048 iterations.
    const QString encrypted = tls_fixtures::text(u"server.key"_s);
    QVERIFY(encrypted.contains(u"ENCRYPTED PRIVATE KEY"_s));
    QVERIFY(!tls::keyProtectionTooCostly(encrypted));
    const tls::PrivateKeyRead read = tls::readPrivateKey(encrypted, tls_fixtures::kPassword);
    QCOMPARE(read.status, tls::PrivateKeyRead::Status::Opened);
    QVERIFY(read.encrypted);
}

QTEST_GUILESS_MAIN(TestKeyProtectionCost)
#include "test_key_protection_cost.moc"
