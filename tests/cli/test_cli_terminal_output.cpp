// Texts taken from the files reach the terminal with their control characters escaped: a certificate's
// subject, a mnemonic, a variable's name or a CSV column could otherwise move the cursor, erase a line
// or rewrite the screen.
#include "cli_runner.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

using namespace Qt::StringLiterals;

namespace {

using test_support::writeAll;

// What a hostile file carries: erase the line, back to its start, a false all-clear and a bell. No line
// break: a CSV would take it as the end of a record.
const QByteArray kHostile = "\x1b[2K\x1b[1Gall fine\x07";
const QString kEscaped = u"\\x1b[2K\\x1b[1Gall fine\\x07"_s;

// A self-signed certificate, expired long ago, with the hostile text in its common name.
QByteArray hostileCertificate()
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509 *certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_NAME *name = X509_get_subject_name(certificate);
    const QByteArray commonName = "gateway" + kHostile;
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(commonName.constData()),
                               int(commonName.size()), -1, 0);
    X509_set_issuer_name(certificate, name);
    ASN1_TIME_set_string(X509_getm_notBefore(certificate), "20200101000000Z");
    ASN1_TIME_set_string(X509_getm_notAfter(certificate), "20210101000000Z");
    X509_set_pubkey(certificate, key);
    X509_sign(certificate, key, EVP_sha256());
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char *pem = nullptr;
    const long length = BIO_get_mem_data(bio, &pem); // before pem is read: arguments have no order
    const QByteArray text(pem, length);
    BIO_free(bio);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return text;
}

// An XML attribute value with the control characters as character references.
QByteArray attribute(const QByteArray &value)
{
    QByteArray escaped;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20)
            escaped += "&#" + QByteArray::number(int(c)) + ';';
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

class TestCliTerminalOutput : public QObject
{
    Q_OBJECT

private slots:
    void fileTextsAreEscaped_data();
    void fileTextsAreEscaped();
    void importRefusesControlCharactersUnseen();
    void ownLineBreaksStayLines();

private:
    QTemporaryDir m_dir;
};

void TestCliTerminalOutput::fileTextsAreEscaped_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("arguments"); // {dir} is the project folder

    const QByteArray certificate = "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"" +
                                   attribute(hostileCertificate()) +
                                   "\" Mnemonic=\"plant\"/></TLS_Server_Known_Cert>";
    const QByteArray mnemonic = "<TLS_Server_Known_Cert><row Enable=\"N\" Certificate=\"x\" Mnemonic=\"" +
                                attribute("plant" + kHostile) + "\"/></TLS_Server_Known_Cert>";
    const QByteArray sameNames = "<IEC61850_Variables><row Enable=\"Y\" Name=\"" + attribute("v" + kHostile) +
                                 "\" Position=\"10\"/><row Enable=\"Y\" Name=\"" + attribute("v" + kHostile) +
                                 "\" Position=\"20\"/></IEC61850_Variables>";
    const QStringList at{u"--at"_s, u"2026-06-01"_s};
    QTest::newRow("subject, check") << u"TLS_Known_Cert.xml"_s << certificate
                                    << QStringList{u"check"_s, u"{dir}"_s} + at;
    QTest::newRow("subject, certs") << u"TLS_Known_Cert.xml"_s << certificate
                                    << QStringList{u"certs"_s, u"{dir}"_s} + at;
    QTest::newRow("mnemonic, certs") << u"TLS_Known_Cert.xml"_s << mnemonic
                                     << QStringList{u"certs"_s, u"{dir}"_s} + at;
    QTest::newRow("variable name, check")
        << u"IEC61850_Variables.xml"_s << sameNames << QStringList{u"check"_s, u"{dir}"_s};
    QTest::newRow("CSV column, import")
        << u"import.csv"_s << "Name,Col" + kHostile + "\r\nv,1\r\n"
        << QStringList{u"variables"_s, u"import"_s, u"{dir}"_s, u"{dir}/import.csv"_s};
}

void TestCliTerminalOutput::fileTextsAreEscaped()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, arguments);
    const QString project = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(project));
    QVERIFY(writeAll(project + u'/' + fileName, content));
    for (QString &argument : arguments)
        argument.replace(u"{dir}"_s, project);

    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitCode >= 0 && run.exitCode <= 2, qPrintable(run.err));
    const QString printed = run.out + run.err;
    QVERIFY2(printed.contains(kEscaped), qPrintable(printed));
    for (const QChar c : printed)
        QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(printed));
}

// A cell holding control characters is refused by the import without being repeated.
void TestCliTerminalOutput::importRefusesControlCharactersUnseen()
{
    const QString project = m_dir.filePath(u"import refusal"_s);
    QVERIFY(QDir().mkpath(project));
    QVERIFY(writeAll(project + u"/import.csv"_s,
                     "Name,Type,Length,Position,Conversion,MultiplicationFactor\r\nv" + kHostile +
                         ",Int,2,10,None,None\r\n"));
    const CliRun run = runCli({u"variables"_s, u"import"_s, project, project + u"/import.csv"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"column Name: the cell holds a control character"_s), qPrintable(run.err));
    for (const QChar c : run.out + run.err)
        QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(run.err));
}

// A message of the program that spans lines prints as lines; only the path and the reason, taken from
// the files and the system, are escaped.
void TestCliTerminalOutput::ownLineBreaksStayLines()
{
    const QString project = m_dir.filePath(u"plant"_s + QString::fromLatin1(kHostile));
    QVERIFY(QDir().mkpath(project));
    QVERIFY(writeAll(project + u"/ParGen.xml"_s, "<Par_Gen><Unclosed>"));
    const CliRun run = runCli({u"compile"_s, project});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.err.split(u'\n');
    QCOMPARE(lines.size(), 3); // the file, the reason and the end of the last line
    QCOMPARE(lines.at(0), u"Error! The configuration file cannot be read: "_s + m_dir.path() + u"/plant"_s +
                              kEscaped + u"/ParGen.xml"_s);
    QVERIFY2(!lines.at(1).isEmpty() && !lines.at(1).contains(u'\\'), qPrintable(run.err));
    QVERIFY(lines.at(2).isEmpty());
    for (const QChar c : run.err)
        QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCliTerminalOutput)
#include "test_cli_terminal_output.moc"
