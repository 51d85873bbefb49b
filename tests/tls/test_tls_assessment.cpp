#include "lang/text_table.h"
#include "tls/certificate_assessment.h"
#include "tls/finding_texts.h"
#include "tls/server_set_assessment.h"
#include "tls_fixtures.h"

#include <QTest>

using namespace Qt::StringLiterals;
using tls::FindingKind;
using tls::ServerField;
using tls_fixtures::kPassword;
using tls_fixtures::testNow;
using tls_fixtures::text;

using KindList = QList<FindingKind>;
using ServerFindingList = QList<std::pair<ServerField, FindingKind>>;
Q_DECLARE_METATYPE(KindList)
Q_DECLARE_METATYPE(ServerFindingList)

class TestTlsAssessment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void certificateFindings_data();
    void certificateFindings();
    void validityFindingsCarryDateAndName_data();
    void validityFindingsCarryDateAndName();
    void summaryOfACertificate();
    void bareBase64IsTheSameCertificate();
    void serverSetFindings_data();
    void serverSetFindings();
    void keyIsSummedUpByKindAndSizeOnly();
    void findingWords_data();
    void findingWords();
    void secretsNeverReachTheWords();

private:
    lang::TextTable m_texts;
};

void TestTlsAssessment::initTestCase()
{
    m_texts.Init_Default_Texts();
}

void TestTlsAssessment::certificateFindings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read");
    QTest::addColumn<KindList>("kinds");

    QTest::newRow("sound client") << u"client_ok.pem"_s << true << KindList{};
    QTest::newRow("bare base64 DER") << u"client_ok.b64"_s << true << KindList{};
    QTest::newRow("root") << u"root.pem"_s << true << KindList{};
    QTest::newRow("expired") << u"client_expired.pem"_s << true << KindList{FindingKind::Expired};
    QTest::newRow("not yet valid") << u"client_not_yet.pem"_s << true << KindList{FindingKind::NotYetValid};
    QTest::newRow("expires within 30 days")
        << u"client_soon.pem"_s << true << KindList{FindingKind::ExpiresSoon};
    QTest::newRow("truncated PEM") << u"truncated.pem"_s << false << KindList{FindingKind::IncompletePem};
    QTest::newRow("garbage") << u"garbage.txt"_s << false << KindList{FindingKind::NotCertificate};
    QTest::newRow("a key is no certificate")
        << u"other.key"_s << false << KindList{FindingKind::NotCertificate};
    QTest::newRow("empty") << QString() << false << KindList{FindingKind::Missing};
}

void TestTlsAssessment::certificateFindings()
{
    QFETCH(QString, file);
    QFETCH(bool, read);
    QFETCH(KindList, kinds);
    const tls::CertificateAssessment assessment =
        tls::assessCertificate(tls_fixtures::engine(), text(file), testNow());
    QCOMPARE(assessment.summary.has_value(), read);
    KindList found;
    for (const tls::Finding &finding : assessment.findings)
        found.append(finding.kind);
    QCOMPARE(found, kinds);
}

void TestTlsAssessment::validityFindingsCarryDateAndName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("commonName");

    QTest::newRow("expired") << u"client_expired.pem"_s
                             << QDateTime(QDate(2025, 11, 30), QTime(12, 0), Qt::UTC) << u"scada-old"_s;
    QTest::newRow("not yet valid") << u"client_not_yet.pem"_s
                                   << QDateTime(QDate(2026, 9, 1), QTime(0, 0), Qt::UTC) << u"scada-new"_s;
    QTest::newRow("soon") << u"client_soon.pem"_s << QDateTime(QDate(2026, 6, 15), QTime(0, 0), Qt::UTC)
                          << u"scada-soon"_s;
}

void TestTlsAssessment::validityFindingsCarryDateAndName()
{
    QFETCH(QString, file);
    QFETCH(QDateTime, date);
    QFETCH(QString, commonName);
    const tls::CertificateAssessment assessment =
        tls::assessCertificate(tls_fixtures::engine(), text(file), testNow());
    QCOMPARE(assessment.findings.size(), 1);
    QCOMPARE(assessment.findings.first().date, date);
    QCOMPARE(assessment.findings.first().commonName, commonName);
}

void TestTlsAssessment::summaryOfACertificate()
{
    const tls::CertificateAssessment assessment =
        tls::assessCertificate(tls_fixtures::engine(), text(u"client_ok.pem"_s), testNow());
    QVERIFY(assessment.summary);
    const tls::CertificateSummary &summary = *assessment.summary;
    QCOMPARE(summary.commonName, u"scada-main"_s);
    QCOMPARE(summary.subject, u"CN=scada-main, O=Fixture Works"_s);
    QCOMPARE(summary.issuer, u"CN=Fixture Root CA, O=Fixture Works"_s);
    QCOMPARE(summary.validFrom, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(summary.validTo, QDateTime(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(summary.sha256,
             u"29:2F:BD:95:0D:A9:EA:25:DD:8B:F3:B0:6C:FB:E0:78:33:FA:85:07:1B:61:FB:02:50:53:0C:BF:"
             u"5D:CB:79:B7"_s);
    QCOMPARE(summary.key.type, u"RSA"_s);
    QCOMPARE(summary.key.bits, 4096);

    const tls::CertificateAssessment ec =
        tls::assessCertificate(tls_fixtures::engine(), text(u"client_expired.pem"_s), testNow());
    QVERIFY(ec.summary);
    QCOMPARE(ec.summary->key.type, u"EC"_s);
    QCOMPARE(ec.summary->key.bits, 256);
}

void TestTlsAssessment::bareBase64IsTheSameCertificate()
{
    const auto pem = tls::assessCertificate(tls_fixtures::engine(), text(u"client_ok.pem"_s), testNow());
    const auto bare = tls::assessCertificate(tls_fixtures::engine(), text(u"client_ok.b64"_s), testNow());
    QVERIFY(pem.summary && bare.summary);
    QCOMPARE(bare.summary->sha256, pem.summary->sha256);
    // Pasted with Windows line ends and blanks around it, it still reads.
    QString pasted = u"  "_s + text(u"client_ok.pem"_s).replace(u"\n"_s, u"\r\n"_s) + u"  "_s;
    const auto withCrLf = tls::assessCertificate(tls_fixtures::engine(), pasted, testNow());
    QVERIFY(withCrLf.summary);
    QCOMPARE(withCrLf.summary->sha256, pem.summary->sha256);
}

void TestTlsAssessment::serverSetFindings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("root");
    QTest::addColumn<ServerFindingList>("expected");

    const QString key = u"server.key"_s;
    const QString server = u"server.pem"_s;
    const QString root = u"root.pem"_s;
    QTest::newRow("sound set") << key << kPassword << server << root << ServerFindingList{};
    QTest::newRow("key of another certificate")
        << u"other.key"_s << QString() << server << root
        << ServerFindingList{{ServerField::Key, FindingKind::KeyMismatch}};
    QTest::newRow("wrong password") << key << u"wrong"_s << server << root
                                    << ServerFindingList{{ServerField::Key, FindingKind::WrongPassword}};
    QTest::newRow("no password for an encrypted key")
        << key << QString() << server << root
        << ServerFindingList{{ServerField::Key, FindingKind::WrongPassword}};
    QTest::newRow("password for a key without one")
        << u"other.key"_s << u"secret"_s << server << root
        << ServerFindingList{{ServerField::Key, FindingKind::PasswordWithoutEncryption},
                             {ServerField::Key, FindingKind::KeyMismatch}};
    QTest::newRow("garbage key") << u"garbage.txt"_s << QString() << server << root
                                 << ServerFindingList{{ServerField::Key, FindingKind::KeyUnreadable}};
    QTest::newRow("server signed by another root")
        << key << kPassword << u"server_other_root.pem"_s << root
        << ServerFindingList{{ServerField::ServerCertificate, FindingKind::NotSignedByRoot}};
    QTest::newRow("root that is no CA")
        << key << kPassword << server << u"client_ok.pem"_s
        << ServerFindingList{{ServerField::ServerCertificate, FindingKind::NotSignedByRoot},
                             {ServerField::RootCertificate, FindingKind::RootNotCa}};
    QTest::newRow("empty key, truncated server, garbage root")
        << QString() << QString() << u"truncated.pem"_s << u"garbage.txt"_s
        << ServerFindingList{{ServerField::Key, FindingKind::Missing},
                             {ServerField::ServerCertificate, FindingKind::IncompletePem},
                             {ServerField::RootCertificate, FindingKind::NotCertificate}};
    QTest::newRow("expired server certificate")
        << u"other.key"_s << QString() << u"client_expired.pem"_s << root
        << ServerFindingList{{ServerField::Key, FindingKind::KeyMismatch},
                             {ServerField::ServerCertificate, FindingKind::Expired}};
}

void TestTlsAssessment::serverSetFindings()
{
    QFETCH(QString, key);
    QFETCH(QString, password);
    QFETCH(QString, server);
    QFETCH(QString, root);
    QFETCH(ServerFindingList, expected);
    const tls::ServerSetAssessment assessment = tls::assessServerSet(
        tls_fixtures::engine(), {text(key), password, text(server), text(root)}, testNow());
    ServerFindingList found;
    for (const tls::ServerFinding &finding : assessment.findings)
        found.append({finding.field, finding.finding.kind});
    QCOMPARE(found, expected);
    for (ServerField field :
         {ServerField::Key, ServerField::ServerCertificate, ServerField::RootCertificate}) {
        const bool any = std::any_of(expected.begin(), expected.end(),
                                     [field](const auto &entry) { return entry.first == field; });
        QCOMPARE(assessment.hasFinding(field), any);
    }
}

void TestTlsAssessment::keyIsSummedUpByKindAndSizeOnly()
{
    const auto sound = tls::assessServerSet(
        tls_fixtures::engine(),
        {text(u"server.key"_s), kPassword, text(u"server.pem"_s), text(u"root.pem"_s)}, testNow());
    QCOMPARE(tls::keyHint(sound.key, m_texts), u"Private key: RSA, 2048 bits"_s);
    const auto ec = tls::assessServerSet(tls_fixtures::engine(),
                                         {text(u"other.key"_s), QString(), QString(), QString()}, testNow());
    QCOMPARE(tls::keyHint(ec.key, m_texts), u"Private key: EC, 256 bits"_s);
    const auto locked = tls::assessServerSet(
        tls_fixtures::engine(), {text(u"server.key"_s), u"wrong"_s, QString(), QString()}, testNow());
    QCOMPARE(tls::keyHint(locked.key, m_texts), u"Private key: encrypted, not opened with this password"_s);
    const auto unreadable = tls::assessServerSet(
        tls_fixtures::engine(), {text(u"garbage.txt"_s), QString(), QString(), QString()}, testNow());
    QCOMPARE(tls::keyHint(unreadable.key, m_texts), QString());
}

void TestTlsAssessment::findingWords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("words");

    QTest::newRow("expired, ISO date, named")
        << u"client_expired.pem"_s << 2 << u"row 2: the certificate expired on 2025-11-30 (CN=scada-old)"_s;
    QTest::newRow("not yet valid")
        << u"client_not_yet.pem"_s << 1
        << u"row 1: the certificate is not valid before 2026-09-01 (CN=scada-new)"_s;
    QTest::newRow("soon") << u"client_soon.pem"_s << 10
                          << u"row 10: the certificate expires on 2026-06-15 (CN=scada-soon)"_s;
    QTest::newRow("truncated") << u"truncated.pem"_s << 3
                               << u"row 3: the certificate is incomplete: its PEM block has no end"_s;
    QTest::newRow("garbage") << u"garbage.txt"_s << 4 << u"row 4: the text is not a certificate"_s;
}

void TestTlsAssessment::findingWords()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QString, words);
    const tls::CertificateAssessment assessment =
        tls::assessCertificate(tls_fixtures::engine(), text(file), testNow());
    QCOMPARE(assessment.findings.size(), 1);
    QCOMPARE(tls::rowFindingText(row, assessment.findings.first(), m_texts, tls::DateStyle::Iso), words);
}

void TestTlsAssessment::secretsNeverReachTheWords()
{
    const QString key = text(u"server.key"_s);
    const QString plainKey = text(u"other.key"_s);
    const QString password = u"hunter2-secret"_s;
    for (const QString &keyText : {key, plainKey}) {
        const auto assessment = tls::assessServerSet(
            tls_fixtures::engine(),
            {keyText, password, text(u"client_expired.pem"_s), text(u"garbage.txt"_s)}, testNow());
        QVERIFY(!assessment.findings.isEmpty());
        QStringList words = {tls::keyHint(assessment.key, m_texts)};
        for (const tls::ServerFinding &finding : assessment.findings)
            words.append(tls::findingText(finding, m_texts, tls::DateStyle::Iso));
        const QString all = words.join(u'\n');
        QVERIFY(!all.contains(password));
        // Not one line of the key's body shows.
        for (const QString &line : keyText.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u"-----"))
                QVERIFY2(!all.contains(line), qPrintable(line));
        }
    }
    const auto server = tls::assessServerSet(
        tls_fixtures::engine(), {plainKey, QString(), text(u"client_expired.pem"_s), text(u"root.pem"_s)},
        testNow());
    QCOMPARE(tls::findingText(server.findings.at(1), m_texts, tls::DateStyle::Iso),
             u"Server Certificate: the certificate expired on 2025-11-30 (CN=scada-old)"_s);
    QCOMPARE(tls::findingText(server.findings.at(0), m_texts, tls::DateStyle::Iso),
             u"the key does not match the server certificate"_s);
}

QTEST_GUILESS_MAIN(TestTlsAssessment)
#include "test_tls_assessment.moc"
