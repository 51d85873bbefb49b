// A key or certificate taken from a file: the text a field gets, exactly as the file holds it or as
// PEM from DER, or the reason the file is refused.
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/test_files.h"
#include "tls/engine.h"
#include "tls/material_file.h"
#include "tls/server_set_assessment.h"
#include "tls_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMaterialFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsAreTakenAsTheyAre_data();
    void textsAreTakenAsTheyAre();
    void derBecomesPem_data();
    void derBecomesPem();
    void refusedFilesSayWhy_data();
    void refusedFilesSayWhy();
    void certificateFieldsRefuseKeys_data();
    void certificateFieldsRefuseKeys();

private:
    lang::TextTable m_texts;
    QTemporaryDir m_dir;
};

namespace {

QByteArray fixture(const QString &name)
{
    return test_support::readAll(tls_fixtures::dir() + name);
}

QByteArray withCrLf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

} // namespace

void TestMaterialFile::initTestCase()
{
    m_texts.Init_Default_Texts();
    QVERIFY(m_dir.isValid());
}

void TestMaterialFile::textsAreTakenAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray pem = fixture(u"server.pem"_s);
    QTest::newRow("PEM with LF") << pem << pem;
    QTest::newRow("PEM with CR LF") << withCrLf(pem) << withCrLf(pem);
    QTest::newRow("a byte-order mark dropped") << "\xEF\xBB\xBF" + withCrLf(pem) << withCrLf(pem);
    QTest::newRow("encrypted key") << fixture(u"server.key"_s) << fixture(u"server.key"_s);
    QTest::newRow("chain with text around") << "Server:\n" + pem + "Root:\n" + fixture(u"root.pem"_s)
                                            << "Server:\n" + pem + "Root:\n" + fixture(u"root.pem"_s);
    QTest::newRow("base64 of DER without armour")
        << fixture(u"client_ok.b64"_s) << fixture(u"client_ok.b64"_s);
}

void TestMaterialFile::textsAreTakenAsTheyAre()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(test_support::writeAll(path, content));
    const common::Expected<QString> text = tls::readMaterialFile(tls_fixtures::engine(), path, m_texts);
    QVERIFY2(text.ok(), qPrintable(text.error()));
    QCOMPARE(text->toUtf8(), expected);
}

void TestMaterialFile::derBecomesPem_data()
{
    QTest::addColumn<QString>("der");
    QTest::addColumn<QString>("pem");
    QTest::addColumn<QString>("keyType"); // for a key: the kind the assessment reads from the PEM
    QTest::newRow("certificate") << u"server.der"_s << u"server.pem"_s << QString();
    QTest::newRow("encrypted PKCS#8 key") << u"server_key.der"_s << u"server.key"_s << u"RSA"_s;
    QTest::newRow("PKCS#8 key") << u"other_key.der"_s << u"other.key"_s << u"EC"_s;
    QTest::newRow("traditional EC key") << u"other_key_traditional.der"_s << QString() << u"EC"_s;
}

void TestMaterialFile::derBecomesPem()
{
    QFETCH(QString, der);
    QFETCH(QString, pem);
    QFETCH(QString, keyType);
    const common::Expected<QString> text =
        tls::readMaterialFile(tls_fixtures::engine(), tls_fixtures::dir() + der, m_texts);
    QVERIFY2(text.ok(), qPrintable(text.error()));
    QVERIFY(!text->contains(u'\r'));
    QVERIFY(text->startsWith(u"-----BEGIN "_s));
    if (!pem.isEmpty())
        QCOMPARE(text->toUtf8(), fixture(pem));
    if (!keyType.isEmpty()) {
        const tls::ServerSetAssessment set =
            tls::assessServerSet(tls_fixtures::engine(),
                                 {*text, keyType == u"RSA"_s ? tls_fixtures::kPassword : QString(), {}, {}},
                                 tls_fixtures::testNow());
        QCOMPARE(set.key.type, keyType);
    }
}

void TestMaterialFile::refusedFilesSayWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QString notMaterial = m_texts[lang::TextId::TlsFileNotMaterial];
    QTest::newRow("notes") << fixture(u"garbage.txt"_s) << notMaterial;
    QTest::newRow("PEM cut short") << fixture(u"truncated.pem"_s) << notMaterial;
    QTest::newRow("empty") << QByteArray() << notMaterial;
    QTest::newRow("DER with a byte after it") << fixture(u"server.der"_s) + '\0' << notMaterial;
    QTest::newRow("PEM not in UTF-8") << "Gr\xFC\xDF"
                                         "e\n" +
                                             fixture(u"server.pem"_s)
                                      << m_texts[lang::TextId::TlsFileNotUtf8];
    QByteArray large = fixture(u"server.pem"_s);
    while (large.size() <= tls::kMaterialFileCap)
        large += fixture(u"server.pem"_s);
    QTest::newRow("too large") << large << u"more than the 65536 bytes it may have"_s;
    QTest::newRow("a folder") << QByteArray() << u"It is a folder"_s;
}

void TestMaterialFile::refusedFilesSayWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QString path = m_dir.filePath(name);
    if (name == u"a folder"_s)
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    else
        QVERIFY(test_support::writeAll(path, content));
    const common::Expected<QString> text = tls::readMaterialFile(tls_fixtures::engine(), path, m_texts);
    QVERIFY(!text.ok());
    QVERIFY2(text.error().contains(reason), qPrintable(text.error()));
}

void TestMaterialFile::certificateFieldsRefuseKeys_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("key");
    QTest::newRow("PEM certificate") << u"server.pem"_s << false;
    QTest::newRow("DER certificate") << u"server.der"_s << false;
    QTest::newRow("base64 certificate") << u"client_ok.b64"_s << false;
    QTest::newRow("PKCS#8 PEM key") << u"other.key"_s << true;
    QTest::newRow("encrypted PKCS#8 PEM key") << u"server.key"_s << true;
    QTest::newRow("traditional RSA PEM key") << u"server_rsa_traditional.key"_s << true;
    QTest::newRow("traditional EC PEM key") << u"other_ec_traditional.key"_s << true;
    QTest::newRow("PKCS#8 DER key") << u"other_key.der"_s << true;
    QTest::newRow("encrypted PKCS#8 DER key") << u"server_key.der"_s << true;
    QTest::newRow("traditional EC DER key") << u"other_key_traditional.der"_s << true;
    QTest::newRow("base64 DER key") << u"other_key.b64"_s << true;
}

// A certificate field takes what the key field takes, but never a key; the key field still takes one.
void TestMaterialFile::certificateFieldsRefuseKeys()
{
    QFETCH(QString, file);
    QFETCH(bool, key);
    const QString path = tls_fixtures::dir() + file;
    const common::Expected<QString> material = tls::readMaterialFile(tls_fixtures::engine(), path, m_texts);
    QVERIFY2(material.ok(), qPrintable(material.error()));
    const common::Expected<QString> certificate =
        tls::readCertificateFile(tls_fixtures::engine(), path, m_texts);
    if (key) {
        QVERIFY(!certificate.ok());
        QCOMPARE(certificate.error(), m_texts[lang::TextId::TlsFileHoldsKey]);
    } else {
        QVERIFY2(certificate.ok(), qPrintable(certificate.error()));
        QCOMPARE(*certificate, *material);
    }
}

QTEST_GUILESS_MAIN(TestMaterialFile)
#include "test_material_file.moc"
