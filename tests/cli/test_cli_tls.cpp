/*
 * Checks the command-line tool's TLS checks on small projects. Each test builds a project in a
 * temporary folder with tls_project::write from a ServerSet and a list of KnownRow entries, runs
 * the tool through runCli, and reads the exit code and the printed lines. The check command must
 * report findings in ParGen.xml and TLS_Known_Cert.xml as warnings, fail when a private key sits
 * where a certificate belongs, and warn when the known-certificate option shuts every client out.
 * The certs command must list the certificates as text or JSON without repeating a password or
 * key. A bad --at date is refused as a bad argument.
 */
#include "cli/cli_runner.h"
#include "tls_project.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using tls_project::KnownRow;
using tls_project::ServerSet;

// QTest::addColumn and QFETCH need these types known to the meta-type system, or the data tables
// below would not compile.
Q_DECLARE_METATYPE(ServerSet)
Q_DECLARE_METATYPE(QList<KnownRow>)

class TestCliTls : public QObject
{
    Q_OBJECT

private slots:
    void checkWarnsOfEachFinding_data();
    void checkWarnsOfEachFinding();
    void keyInACertificateSlotFailsCheckAndCompile_data();
    void keyInACertificateSlotFailsCheckAndCompile();
    void checkWarnsWhenKnownCertificatesLetNoClientIn_data();
    void checkWarnsWhenKnownCertificatesLetNoClientIn();
    void badDateIsABadArgument_data();
    void badDateIsABadArgument();
    void certsListsEveryCertificate();
    void certsJsonHoldsSummariesAndNoSecret();

private:
    // Every check and certs run passes this day as --at, so expiry findings stay fixed:
    // client_soon.pem, ending 2026-06-15, is fourteen days away and warned of, while
    // client_expired.pem, ending 2025-11-30, is already past.
    static QString day() { return u"2026-06-01"_s; }
};

namespace {

// One enabled row holding a sound certificate: tables that vary only ParGen.xml use it so the list
// adds no warning, and its enabled row keeps away the "no client can connect" warning.
const QList<KnownRow> kSoundList = {{true, u"client_ok.pem"_s, u"main"_s}};

// The warning lines the command printed, in order.
QStringList warnings(const QString &out)
{
    // Only lines holding ": warning: " are kept, in printed order, so a comparison checks both
    // which findings appear and their order, while lines such as "ParGen.xml: OK" drop out.
    QStringList lines;
    for (const QString &line : out.split(u'\n')) {
        if (line.contains(u": warning: "))
            lines.append(line);
    }
    return lines;
}

} // namespace

void TestCliTls::checkWarnsOfEachFinding_data()
{
    QTest::addColumn<ServerSet>("set");
    QTest::addColumn<QList<KnownRow>>("rows");
    QTest::addColumn<QStringList>("expected");

    // Each finding is prefixed with the file it comes from, so the same text in either file is
    // told apart.
    const QString parGen = u"ParGen.xml: warning: "_s;
    const QString list = u"TLS_Known_Cert.xml: warning: "_s;
    // A default ServerSet with the sound list is the baseline with no warnings; each later row
    // changes one thing from it.
    QTest::newRow("sound set and list") << ServerSet() << kSoundList << QStringList();
    QTest::newRow("key of another certificate")
        << ServerSet{true, u"other.key"_s, QString(), u"server.pem"_s, u"root.pem"_s} << kSoundList
        << QStringList{parGen + u"the key does not match the server certificate"_s};
    QTest::newRow("wrong password") << ServerSet{true, u"server.key"_s, u"wrong"_s, u"server.pem"_s,
                                                 u"root.pem"_s}
                                    << kSoundList
                                    << QStringList{parGen + u"the password does not open the key"_s};
    QTest::newRow("signed by another root")
        << ServerSet{true, u"server.key"_s, tls_fixtures::kPassword, u"server_other_root.pem"_s,
                     u"root.pem"_s}
        << kSoundList
        << QStringList{parGen + u"the server certificate is not signed by the root certificate"_s};
    // A leaf certificate used as root gives three findings in this order: the signature, then its
    // own expiry labelled "Root Certificate:", then that it is no CA.
    QTest::newRow("root that is no CA")
        << ServerSet{true, u"server.key"_s, tls_fixtures::kPassword, u"server.pem"_s, u"client_soon.pem"_s}
        << kSoundList
        << QStringList{parGen + u"the server certificate is not signed by the root certificate"_s,
                       parGen + u"Root Certificate: the certificate expires on 2026-06-15 (CN=scada-soon)"_s,
                       parGen + u"the root certificate is not a CA"_s};
    // The key finding is listed before the server certificate finding, and a certificate finding
    // carries its field label.
    QTest::newRow("truncated server certificate, garbage key")
        << ServerSet{true, u"garbage.txt"_s, QString(), u"truncated.pem"_s, u"root.pem"_s} << kSoundList
        << QStringList{parGen + u"the key cannot be read"_s,
                       parGen +
                           u"Server Certificate: the certificate is incomplete: its PEM block has no end"_s};
    // With TLS off, even garbage material yields no warning; the password given here is still
    // checked as absent from the output.
    QTest::newRow("TLS off: the material is not judged")
        << ServerSet{false, u"garbage.txt"_s, u"tls-off-secret"_s, u"truncated.pem"_s, QString()}
        << kSoundList << QStringList();
    // Rows are numbered from 1 in list order. Rows 1, 3 and 8 print nothing: row 3 is disabled
    // although expired, and the bare base64 copy in row 8 passes.
    QTest::newRow("known certificates, disabled rows skipped")
        << ServerSet() << QList<KnownRow>{{true, u"client_ok.pem"_s, u"main"_s},
                                          {true, u"client_expired.pem"_s, u"old"_s},
                                          {false, u"client_expired.pem"_s, u"off"_s},
                                          {true, u"client_not_yet.pem"_s, u"new"_s},
                                          {true, u"client_soon.pem"_s, u"soon"_s},
                                          {true, u"truncated.pem"_s, u"cut"_s},
                                          {true, u"garbage.txt"_s, u"notes"_s},
                                          {true, u"client_ok.b64"_s, u"bare"_s}}
        << QStringList{list + u"row 2: the certificate expired on 2025-11-30 (CN=scada-old)"_s,
                       list + u"row 4: the certificate is not valid before 2026-09-01 (CN=scada-new)"_s,
                       list + u"row 5: the certificate expires on 2026-06-15 (CN=scada-soon)"_s,
                       list + u"row 6: the certificate is incomplete: its PEM block has no end"_s,
                       list + u"row 7: the text is not a certificate"_s};
}

void TestCliTls::checkWarnsOfEachFinding()
{
    QFETCH(ServerSet, set);
    QFETCH(QList<KnownRow>, rows);
    QFETCH(QStringList, expected);
    QTemporaryDir project;
    QVERIFY(tls_project::write(project.path(), set, rows));
    const CliRun run = runCli({u"check"_s, project.path(), u"--at"_s, day()});
    // Findings are warnings: with valid files the check passes whatever they are.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(warnings(run.out), expected);
    QVERIFY(run.out.contains(u"ParGen.xml: OK"));
    QVERIFY(run.out.contains(u"TLS_Known_Cert.xml: OK"));
    // Guarded because contains with an empty string is always true, which would fail every run
    // without a password.
    if (!set.password.isEmpty())
        QVERIFY(!run.out.contains(set.password));
}

void TestCliTls::keyInACertificateSlotFailsCheckAndCompile_data()
{
    QTest::addColumn<ServerSet>("set");
    QTest::addColumn<QList<KnownRow>>("rows");
    QTest::addColumn<QString>("failure"); // the check's line
    const QString keyPassword = tls_fixtures::kPassword;
    const QString serverField = u"ParGen.xml: Server Certificate (TLS_Server_Server_Certificate) holds a "
                                u"private key. A private key is never saved or sent as a certificate: put "
                                u"the certificate there, and the key only into the Key field."_s;
    // Built from the server message so the two texts differ only in the field label.
    const QString rootField = QString(serverField)
                                  .replace(u"Server Certificate (TLS_Server_Server_Certificate)"_s,
                                           u"Root Certificate (TLS_Server_Root_Certificate)"_s);
    // n is the 1-based row number as printed.
    const auto row = [](int n) {
        return u"TLS_Known_Cert.xml: Row %1 holds a private key in place of a certificate. A private key is "
               u"never saved or sent as a known certificate: put the client's certificate there."_s.arg(n);
    };
    QTest::newRow("PKCS#8 PEM as server certificate")
        << ServerSet{true, u"server.key"_s, keyPassword, u"other.key"_s, u"root.pem"_s} << kSoundList
        << serverField;
    QTest::newRow("traditional RSA PEM as root, TLS off")
        << ServerSet{false, u"server.key"_s, keyPassword, u"server.pem"_s, u"server_rsa_traditional.key"_s}
        << kSoundList << rootField;
    QTest::newRow("base64 DER key as root")
        << ServerSet{true, u"server.key"_s, keyPassword, u"server.pem"_s, u"other_key.b64"_s} << kSoundList
        << rootField;
    QTest::newRow("encrypted PKCS#8 PEM in row 2")
        << ServerSet()
        << QList<KnownRow>{{true, u"client_ok.pem"_s, u"main"_s}, {true, u"server.key"_s, u"k"_s}} << row(2);
    QTest::newRow("traditional EC PEM in a disabled row")
        << ServerSet() << QList<KnownRow>{{false, u"other_ec_traditional.key"_s, u"k"_s}} << row(1);
    QTest::newRow("base64 DER key in row 1")
        << ServerSet() << QList<KnownRow>{{true, u"other_key.b64"_s, u"k"_s}} << row(1);
}

// A key in any certificate slot fails the check (not a warning) and the compile writes no bank.
void TestCliTls::keyInACertificateSlotFailsCheckAndCompile()
{
    QFETCH(ServerSet, set);
    QFETCH(QList<KnownRow>, rows);
    QFETCH(QString, failure);
    QTemporaryDir project;
    QVERIFY(tls_project::write(project.path(), set, rows));

    const CliRun check = runCli({u"check"_s, project.path(), u"--at"_s, day()});
    QCOMPARE(check.exitCode, 1);
    // The whole failure line must appear as one printed line, not just as a substring.
    QVERIFY2(check.out.split(u'\n').contains(failure), qPrintable(check.out));
    // The key's PEM header must never be echoed back.
    QVERIFY(!check.out.contains(u"PRIVATE KEY"_s));

    const CliRun compile = runCli({u"compile"_s, project.path()});
    QCOMPARE(compile.exitCode, 1);
    // section(": ", 1) drops the leading file name, e.g. "ParGen.xml: Server Certificate ..."
    // becomes "Server Certificate ...", since the compile's message need not carry the same
    // prefix.
    QVERIFY2(compile.err.contains(failure.section(u": "_s, 1)), qPrintable(compile.err));
    // A failed compile must leave neither bank file behind.
    QVERIFY(!QFileInfo::exists(project.filePath(u"bin/bank1.bin"_s)));
    QVERIFY(!QFileInfo::exists(project.filePath(u"bin/bank2.bin"_s)));
}

void TestCliTls::checkWarnsWhenKnownCertificatesLetNoClientIn_data()
{
    QTest::addColumn<bool>("tlsOn");
    QTest::addColumn<bool>("onlyKnown");
    QTest::addColumn<QList<KnownRow>>("rows");
    QTest::addColumn<bool>("warned");
    const QList<KnownRow> disabled{{false, u"client_ok.pem"_s, u"off"_s}};
    // Only the first two rows warn: TLS on, only-known ticked and no enabled row; an enabled row,
    // TLS off or an unticked option each silence it.
    QTest::newRow("only a disabled certificate") << true << true << disabled << true;
    QTest::newRow("empty list") << true << true << QList<KnownRow>() << true;
    QTest::newRow("an enabled certificate") << true << true << kSoundList << false;
    QTest::newRow("TLS off") << false << true << disabled << false;
    QTest::newRow("every certificate accepted") << true << false << disabled << false;
}

void TestCliTls::checkWarnsWhenKnownCertificatesLetNoClientIn()
{
    QFETCH(bool, tlsOn);
    QFETCH(bool, onlyKnown);
    QFETCH(QList<KnownRow>, rows);
    QFETCH(bool, warned);
    QTemporaryDir project;
    ServerSet set;
    set.tlsOn = tlsOn;
    QVERIFY(tls_project::write(project.path(), set, rows));
    // ParGen.xml is saved again after tls_project::write so the option set here is the one the
    // check reads.
    settings::ParameterValues values = tls_project::parameters(set);
    values[settings::TLS_Server_Enable_Known_Cert] = settings::flagText(onlyKnown);
    QVERIFY(settings::saveParGen(project.filePath(u"ParGen.xml"_s), values));

    const CliRun run = runCli({u"check"_s, project.path(), u"--at"_s, day()});
    QCOMPARE(run.exitCode, 0);
    const QString line = u"ParGen.xml: warning: Enable Only Known Certificates is ticked, but no known "
                         u"certificate is enabled: no client can connect"_s;
    QCOMPARE(warnings(run.out), warned ? QStringList{line} : QStringList());
}

void TestCliTls::badDateIsABadArgument_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("tail");
    // A missing value, a word and month 13 are all refused the same way.
    QTest::newRow("check, no date") << u"check"_s << QStringList{u"--at"_s};
    QTest::newRow("check, not a date") << u"check"_s << QStringList{u"--at"_s, u"June"_s};
    QTest::newRow("certs, not a date") << u"certs"_s << QStringList{u"--at"_s, u"2026-13-01"_s};
}

void TestCliTls::badDateIsABadArgument()
{
    QFETCH(QString, command);
    QFETCH(QStringList, tail);
    QTemporaryDir project;
    // The folder stays empty; the test expects exit 2 with the command's usage on stderr and
    // nothing on stdout.
    const CliRun run = runCli(QStringList{command, project.path()} + tail);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(u"Usage: cx5183-cli "_s + command));
    QVERIFY(run.out.isEmpty());
}

void TestCliTls::certsListsEveryCertificate()
{
    QTemporaryDir project;
    QVERIFY(tls_project::write(
        project.path(), ServerSet(),
        {{true, u"client_ok.pem"_s, u"main"_s}, {false, u"client_expired.pem"_s, u"old"_s}}));
    const CliRun run = runCli({u"certs"_s, project.path(), u"--at"_s, day()});
    QCOMPARE(run.exitCode, 0);
    const QStringList expectedStart = {
        u"ParGen.xml: key: RSA, 2048 bits, encrypted"_s,
        u"ParGen.xml: server certificate"_s,
        u"    Subject: CN=gateway-01, O=Fixture Works"_s,
        u"    Issuer: CN=Fixture Root CA, O=Fixture Works"_s,
        u"    Valid from: 2026-01-01"_s,
        u"    Valid to: 2029-01-01"_s,
    };
    const QStringList lines = run.out.split(u'\n');
    // The first six lines must match exactly: the key summary comes before the server certificate
    // block.
    QCOMPARE(lines.mid(0, expectedStart.size()), expectedStart);
    QVERIFY(lines.contains(u"ParGen.xml: root certificate"_s));
    QVERIFY(lines.contains(u"TLS_Known_Cert.xml: row 1 (enabled): main"_s));
    // The fingerprint and key size are only checked as present somewhere, not tied to one
    // certificate.
    QVERIFY(lines.contains(
        u"    SHA-256 fingerprint: 29:2F:BD:95:0D:A9:EA:25:DD:8B:F3:B0:6C:FB:E0:78:33:FA:85:07:"
        u"1B:61:FB:02:50:53:0C:BF:5D:CB:79:B7"_s));
    QVERIFY(lines.contains(u"    Public key: RSA, 4096 bits"_s));
    // A disabled row is listed with its summary but not judged.
    QVERIFY(lines.contains(u"TLS_Known_Cert.xml: row 2 (disabled): old"_s));
    QVERIFY(lines.contains(u"    Valid to: 2025-11-30"_s));
    QVERIFY(!run.out.contains(u"warning"));
}

void TestCliTls::certsJsonHoldsSummariesAndNoSecret()
{
    QTemporaryDir project;
    // The wrong password lets the test check that the key finding is reported while the password
    // itself never appears.
    const ServerSet set{true, u"server.key"_s, u"wrong"_s, u"server.pem"_s, u"root.pem"_s};
    QVERIFY(tls_project::write(project.path(), set, {{true, u"client_expired.pem"_s, u"old"_s}}));
    const CliRun run = runCli({u"certs"_s, project.path(), u"--json"_s, u"--at"_s, day()});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    // The raw stdout bytes are parsed, so any text mixed into the JSON would show up as a parse
    // error.
    const QJsonObject root = QJsonDocument::fromJson(run.outBytes, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray certificates = root.value(u"certificates").toArray();
    // Three entries in order: server certificate, root certificate, then the single known row.
    QCOMPARE(certificates.size(), 3);
    QCOMPARE(certificates.at(0).toObject().value(u"field").toString(), u"server certificate"_s);
    QCOMPARE(certificates.at(1).toObject().value(u"commonName").toString(), u"Fixture Root CA"_s);
    const QJsonObject row = certificates.at(2).toObject();
    QCOMPARE(row.value(u"row").toInt(), 1);
    // Dates in JSON carry a full UTC time, unlike the day-only text listing.
    QCOMPARE(row.value(u"validTo").toString(), u"2025-11-30T12:00:00Z"_s);
    QCOMPARE(row.value(u"keyType").toString(), u"EC"_s);
    QCOMPARE(row.value(u"findings").toArray().first().toString(),
             u"the certificate expired on 2025-11-30 (CN=scada-old)"_s);
    const QJsonObject key = root.value(u"key").toObject();
    QCOMPARE(key.value(u"encrypted").toBool(), true);
    // The type stays empty when the password does not open the key, while encrypted is still
    // reported as true.
    QCOMPARE(key.value(u"type").toString(), QString());
    QCOMPARE(key.value(u"findings").toArray().first().toString(), u"the password does not open the key"_s);
    // The finding's own text does not contain "wrong", so this passes only if the password is left
    // out.
    QVERIFY(!run.out.contains(u"wrong"));
    QVERIFY(!run.out.contains(u"PRIVATE KEY"));
}

QTEST_GUILESS_MAIN(TestCliTls)
#include "test_cli_tls.moc"
