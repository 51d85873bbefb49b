#include "app/ui/window_registry.h"
#include "app/workspace.h"
#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "pargen_fixture.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "tls_project.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using tls_project::ServerSet;

Q_DECLARE_METATYPE(ServerSet)

class TestParGenTlsMarks : public QObject, private ParGenFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fieldsShowSummaryAndMark_data();
    void fieldsShowSummaryAndMark();
    void marksFollowTheTlsBoxAndTheEdits();
    void marksFollowUndoAndRedo();
    void okAsksAfterTheValidationPassed();
    void soundSetSavesWithoutAQuestion();
    void engineHandedInJudges();
    void okWarnsWhenKnownCertificatesLetNoClientIn_data();
    void okWarnsWhenKnownCertificatesLetNoClientIn();

private:
    void open(const ServerSet &set);
    QWidget *field(const char *name) const { return m_window->findChild<QWidget *>(QLatin1String(name)); }
    QLabel *mark(const char *name) const { return m_window->findChild<QLabel *>(QLatin1String(name)); }
    void clickOk() { m_window->findChild<ImageButton *>(u"Btn_OK"_s)->click(); }
};

namespace {

QString localDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

void TestParGenTlsMarks::init()
{
    makeWindow(tls_fixtures::testNow);
}

void TestParGenTlsMarks::cleanup()
{
    dropWindow();
}

void TestParGenTlsMarks::open(const ServerSet &set)
{
    QVERIFY(settings::saveParGen(m_workspace.File_ParGen, tls_project::parameters(set)));
    m_window->show();
    QVERIFY(m_window->isVisible());
}

void TestParGenTlsMarks::fieldsShowSummaryAndMark_data()
{
    QTest::addColumn<ServerSet>("set");
    QTest::addColumn<QStringList>("keyHint");
    QTest::addColumn<QStringList>("serverHint");
    QTest::addColumn<QStringList>("rootHint");
    QTest::addColumn<QList<bool>>("marks"); // key, server, root

    QTest::newRow("sound set") << ServerSet()
                               << QStringList{u"Insert the Key for TLS"_s, u"Private key: RSA, 2048 bits"_s}
                               << QStringList{u"Insert the Certificate for the Server"_s,
                                              u"Subject: CN=gateway-01, O=Fixture Works"_s,
                                              u"Valid to: "_s + localDate(2029, 1, 1),
                                              u"Public key: RSA, 2048 bits"_s}
                               << QStringList{u"Insert the Certificate for the Root"_s,
                                              u"Issuer: CN=Fixture Root CA, O=Fixture Works"_s}
                               << QList<bool>{false, false, false};
    QTest::newRow("key of another certificate")
        << ServerSet{true, u"other.key"_s, QString(), u"server.pem"_s, u"root.pem"_s}
        << QStringList{u"Private key: EC, 256 bits"_s, u"the key does not match the server certificate"_s}
        << QStringList{u"Subject: CN=gateway-01, O=Fixture Works"_s} << QStringList()
        << QList<bool>{true, false, false};
    QTest::newRow("wrong password") << ServerSet{true, u"server.key"_s, u"wrong"_s, u"server.pem"_s,
                                                 u"root.pem"_s}
                                    << QStringList{u"Private key: encrypted, not opened with this password"_s,
                                                   u"the password does not open the key"_s}
                                    << QStringList() << QStringList() << QList<bool>{true, false, false};
    QTest::newRow("signed by another root, root expiring")
        << ServerSet{true, u"server.key"_s, tls_fixtures::kPassword, u"server_other_root.pem"_s,
                     u"client_soon.pem"_s}
        << QStringList()
        << QStringList{u"Issuer: CN=Other Root CA, O=Fixture Works"_s,
                       u"the server certificate is not signed by the root certificate"_s}
        << QStringList{u"Root Certificate: the certificate expires on "_s + localDate(2026, 6, 15) +
                           u" (CN=scada-soon)"_s,
                       u"the root certificate is not a CA"_s}
        << QList<bool>{false, true, true};
}

void TestParGenTlsMarks::fieldsShowSummaryAndMark()
{
    QFETCH(ServerSet, set);
    QFETCH(QStringList, keyHint);
    QFETCH(QStringList, serverHint);
    QFETCH(QStringList, rootHint);
    QFETCH(QList<bool>, marks);
    open(set);
    const char *fields[] = {"E_TLS_Server_Key", "E_TLS_Server_Server_Cert", "E_TLS_Server_Root_Cert"};
    const char *markNames[] = {"I_TLS_Server_Key_Mark", "I_TLS_Server_Server_Cert_Mark",
                               "I_TLS_Server_Root_Cert_Mark"};
    const QStringList *hints[] = {&keyHint, &serverHint, &rootHint};
    for (int i = 0; i < 3; ++i) {
        const QStringList lines = field(fields[i])->toolTip().split(u'\n');
        for (const QString &line : *hints[i])
            QVERIFY2(lines.contains(line), qPrintable(line + u" not in:\n"_s + lines.join(u'\n')));
        QVERIFY(mark(markNames[i]));
        QCOMPARE(mark(markNames[i])->isVisible(), marks.at(i));
    }
    // The key is told by its kind and size; its text and its password never show.
    const QString keyTip = field("E_TLS_Server_Key")->toolTip();
    QVERIFY(!keyTip.contains(u"PRIVATE KEY"));
    if (!set.password.isEmpty())
        QVERIFY(!keyTip.contains(set.password));
}

void TestParGenTlsMarks::marksFollowTheTlsBoxAndTheEdits()
{
    open(ServerSet());
    QLabel *keyMark = mark("I_TLS_Server_Key_Mark");
    QVERIFY(!keyMark->isVisible());
    qobject_cast<QPlainTextEdit *>(field("E_TLS_Server_Key"))
        ->setPlainText(tls_fixtures::text(u"other.key"_s));
    // Not at every keystroke: the assessment waits until the text settles.
    QVERIFY(!keyMark->isVisible());
    QTRY_VERIFY(keyMark->isVisible());
    QVERIFY(field("E_TLS_Server_Key")->toolTip().contains(u"the key does not match the server certificate"));
    // TLS off hides the fields and their marks; on again shows the mark again.
    m_window->findChild<QCheckBox *>(u"CB_TLS_Server_Enable"_s)->click();
    QVERIFY(!keyMark->isVisible());
    m_window->findChild<QCheckBox *>(u"CB_TLS_Server_Enable"_s)->click();
    QVERIFY(keyMark->isVisible());
    qobject_cast<QPlainTextEdit *>(field("E_TLS_Server_Key"))
        ->setPlainText(tls_fixtures::text(u"server.key"_s));
    QVERIFY(keyMark->isVisible());
    QTRY_VERIFY(!keyMark->isVisible());
}

void TestParGenTlsMarks::marksFollowUndoAndRedo()
{
    open(ServerSet());
    QLabel *keyMark = mark("I_TLS_Server_Key_Mark");
    qobject_cast<QPlainTextEdit *>(field("E_TLS_Server_Key"))
        ->setPlainText(tls_fixtures::text(u"other.key"_s));
    QTRY_VERIFY(keyMark->isVisible());
    QTest::keyClick(m_window, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!keyMark->isVisible());
    QTest::keyClick(m_window, Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY(keyMark->isVisible());
}

void TestParGenTlsMarks::okAsksAfterTheValidationPassed()
{
    ServerSet set{true, u"other.key"_s, QString(), u"server.pem"_s, u"root.pem"_s};
    settings::ParameterValues values = tls_project::parameters(set);
    values[settings::NTP_Poll_Time] = QString(); // fails the validation
    QVERIFY(settings::saveParGen(m_workspace.File_ParGen, values));
    m_window->show();

    clickOk();
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Error);

    qobject_cast<QLineEdit *>(field("E_NTP_Poll_Time"))->setText(u"60"_s);
    clickOk(); // no answer queued: No
    shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Question);
    QCOMPARE(shown.at(0).text,
             u"The TLS material has these findings; the device may refuse it or no client may "
             u"connect:\n\nthe key does not match the server certificate\n\nSave anyway?"_s);
    QVERIFY(m_window->isVisible());

    m_prompts->answerNextQuestion(true);
    clickOk();
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QCOMPARE(settings::loadParGen(m_workspace.File_ParGen).values[settings::NTP_Poll_Time], u"60"_s);
}

void TestParGenTlsMarks::soundSetSavesWithoutAQuestion()
{
    // With TLS off nothing is judged, however broken the hidden fields are.
    for (const ServerSet &set :
         {ServerSet(), ServerSet{false, u"garbage.txt"_s, u"x"_s, u"truncated.pem"_s, {}}}) {
        open(set);
        clickOk();
        QCOMPARE(m_prompts->takeShown().size(), 0);
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }
}

// The window judges through the engine it is given: without one, each field says why nothing can be
// checked; given the module's again, the sound set shows no mark.
void TestParGenTlsMarks::engineHandedInJudges()
{
    m_window->setTlsEngine([] { return tls::FoundEngine(common::fail(u"no reading here"_s)); });
    open(ServerSet());
    QVERIFY(mark("I_TLS_Server_Key_Mark")->isVisible());
    QVERIFY2(field("E_TLS_Server_Key")->toolTip().contains(u"cannot be checked here: no reading here"_s),
             qPrintable(field("E_TLS_Server_Key")->toolTip()));
    m_window->setTlsEngine(tls_fixtures::engine);
    QVERIFY(!mark("I_TLS_Server_Key_Mark")->isVisible());
}

void TestParGenTlsMarks::okWarnsWhenKnownCertificatesLetNoClientIn_data()
{
    using tls_project::KnownRow;
    QTest::addColumn<bool>("tlsOn");
    QTest::addColumn<bool>("onlyKnown");
    QTest::addColumn<bool>("listFile");
    QTest::addColumn<bool>("rowEnabled");
    QTest::addColumn<bool>("warned");
    QTest::newRow("only a disabled certificate") << true << true << true << false << true;
    QTest::newRow("no list") << true << true << false << false << true;
    QTest::newRow("an enabled certificate") << true << true << true << true << false;
    QTest::newRow("TLS off") << false << true << true << false << false;
    QTest::newRow("every certificate accepted") << true << false << true << false << false;
}

// The window as the program makes it, which hands it the list's reading: with a sound server set the
// list alone decides whether OK asks.
void TestParGenTlsMarks::okWarnsWhenKnownCertificatesLetNoClientIn()
{
    QFETCH(bool, tlsOn);
    QFETCH(bool, onlyKnown);
    QFETCH(bool, listFile);
    QFETCH(bool, rowEnabled);
    QFETCH(bool, warned);
    ServerSet set;
    set.tlsOn = tlsOn;
    settings::ParameterValues values = tls_project::parameters(set);
    values[settings::TLS_Server_Enable_Known_Cert] = settings::flagText(onlyKnown);
    QVERIFY(settings::saveParGen(m_workspace.File_ParGen, values));
    m_workspace.File_TLS_Known_Cert = m_dir.filePath(tables::certificates::kFileName);
    QFile::remove(m_workspace.File_TLS_Known_Cert);
    if (listFile)
        QVERIFY(tables::saveTableFile(m_workspace.File_TLS_Known_Cert, tables::certificates::layout(),
                                      tls_project::knownGrid({{rowEnabled, u"client_ok.pem"_s, u"main"_s}})));

    QWidget owner;
    WindowRegistry registry(m_workspace, m_texts, *m_prompts, &owner);
    TFParGen &window = registry.parGen();
    window.setClock(tls_fixtures::testNow);
    window.show();
    window.findChild<ImageButton *>(u"Btn_OK"_s)->click();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    if (!warned) {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Question);
    QVERIFY2(
        shown.at(0).text.contains(u"\n\n"_s + m_texts[lang::TextId::NoKnownCertificateEnabled] + u"\n\n"_s),
        qPrintable(shown.at(0).text));
    QVERIFY(window.isVisible()); // answered No
}

QTEST_MAIN(TestParGenTlsMarks)
#include "test_pargen_tls_marks.moc"
