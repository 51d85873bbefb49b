// The TLS key and certificates of the settings window loaded from files through the buttons beside
// them, and the one line each field shows of what it holds while it is not edited.
#include "app/workspace.h"
#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "pargen_fixture.h"
#include "settings/ui/one_line_text_edit.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"
#include "tls_project.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using tls_project::ServerSet;

Q_DECLARE_METATYPE(ServerSet)

class TestParGenTlsFiles : public QObject, private ParGenFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttonLoadsTheFileAsTheFieldKeepsIt_data();
    void buttonLoadsTheFileAsTheFieldKeepsIt();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void certificateButtonsRefuseKeys_data();
    void certificateButtonsRefuseKeys();
    void okRefusesAKeyInACertificateField_data();
    void okRefusesAKeyInACertificateField();
    void fieldsShowWhatTheyHoldUntilEdited();
    void buttonsAreReachedByTheKeyboard();

private:
    void open(const ServerSet &set);
    OneLineTextEdit *field(const QString &name) const { return m_window->findChild<OneLineTextEdit *>(name); }
    QToolButton *button(const QString &field) const
    {
        return m_window->findChild<QToolButton *>(field + u"_File"_s);
    }
    // A file of the test's own folder with the content given.
    QString file(const QString &name, const QByteArray &content) const;

    QTemporaryDir m_files;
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

QString localDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

void TestParGenTlsFiles::init()
{
    makeWindow(tls_fixtures::testNow);
}

void TestParGenTlsFiles::cleanup()
{
    dropWindow();
}

void TestParGenTlsFiles::open(const ServerSet &set)
{
    QVERIFY(settings::saveParGen(m_workspace.File_ParGen, tls_project::parameters(set)));
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

QString TestParGenTlsFiles::file(const QString &name, const QByteArray &content) const
{
    const QString path = m_files.filePath(name);
    if (!test_support::writeAll(path, content))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestParGenTlsFiles::buttonLoadsTheFileAsTheFieldKeepsIt_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("parameter");
    using namespace settings;
    const QByteArray root = fixture(u"root.pem"_s);
    QTest::newRow("PEM with LF") << u"E_TLS_Server_Root_Cert"_s << root << root
                                 << int(TLS_Server_Root_Certificate);
    QTest::newRow("PEM with CR LF kept") << u"E_TLS_Server_Root_Cert"_s << withCrLf(root) << withCrLf(root)
                                         << int(TLS_Server_Root_Certificate);
    QTest::newRow("byte-order mark dropped")
        << u"E_TLS_Server_Server_Cert"_s << "\xEF\xBB\xBF" + withCrLf(fixture(u"server.pem"_s))
        << withCrLf(fixture(u"server.pem"_s)) << int(TLS_Server_Server_Certificate);
    QTest::newRow("DER certificate") << u"E_TLS_Server_Server_Cert"_s << fixture(u"server.der"_s)
                                     << fixture(u"server.pem"_s) << int(TLS_Server_Server_Certificate);
    QTest::newRow("DER key") << u"E_TLS_Server_Key"_s << fixture(u"server_key.der"_s)
                             << fixture(u"server.key"_s) << int(TLS_Server_Key);
}

void TestParGenTlsFiles::buttonLoadsTheFileAsTheFieldKeepsIt()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    QFETCH(int, parameter);
    // The field starts with other material, so the file must replace it.
    open(ServerSet{true, u"other.key"_s, QString(), u"client_ok.pem"_s, u"client_ok.pem"_s});
    OneLineTextEdit *edit = this->field(field);
    QVERIFY(!m_window->Is_Change());
    QVERIFY(!edit->document()->isUndoAvailable());

    m_prompts->answerNextFile(file(u"material"_s, content));
    QTest::mouseClick(button(field), Qt::LeftButton);

    QVERIFY(m_prompts->takeShown().isEmpty());
    const QList<AnsweringPrompts::Asked> asked = m_prompts->takeAsked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, AnsweringPrompts::FileDialog::Open);
    QCOMPARE(asked.first().caption, m_texts[lang::TextId::TlsFileCaption]);
    QCOMPARE(QDir(asked.first().start), QDir(m_dir.path()));
    QCOMPARE(edit->text().toUtf8(), expected);
    QVERIFY(m_window->Is_Change());
    // An edit of the field's own: its undo takes it back.
    QVERIFY(edit->document()->isUndoAvailable());

    // OK saves the text as loaded, line ends and all (after the question about the mixed set's findings).
    m_prompts->answerNextQuestion(true);
    QTest::mouseClick(m_window->findChild<ImageButton *>(u"Btn_OK"_s), Qt::LeftButton);
    m_prompts->takeShown();
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QCOMPARE(settings::loadParGen(m_workspace.File_ParGen).values[parameter].toUtf8(), expected);

    // The next dialog starts where the file was.
    m_window->show();
    m_prompts->answerNextFile(QString());
    QTest::mouseClick(button(field), Qt::LeftButton);
    QCOMPARE(QDir(m_prompts->takeAsked().first().start), QDir(m_files.path()));
}

void TestParGenTlsFiles::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not TLS material")
        << u"notes.txt"_s << fixture(u"garbage.txt"_s) << m_texts[lang::TextId::TlsFileNotMaterial];
    QTest::newRow("too large") << u"large.pem"_s << QByteArray(70000, 'A') << u"more than the 65536 bytes"_s;
    QTest::newRow("a folder") << u"folder.pem"_s << QByteArray() << u"It is a folder"_s;
}

void TestParGenTlsFiles::refusedFileChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    open(ServerSet());
    const bool folder = name == u"folder.pem"_s;
    const QString path = folder ? m_files.filePath(name) : file(name, content);
    if (folder)
        QVERIFY(QDir(m_files.path()).mkpath(name));
    OneLineTextEdit *key = field(u"E_TLS_Server_Key"_s);
    const QString before = key->text();

    m_prompts->answerNextFile(path);
    QTest::mouseClick(button(u"E_TLS_Server_Key"_s), Qt::LeftButton);

    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text.section(u'\n', 0, 0),
             m_texts[lang::TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(path));
    QVERIFY2(shown.first().text.contains(reason), qPrintable(shown.first().text));
    QCOMPARE(key->text(), before);
    QVERIFY(!m_window->Is_Change());
}

void TestParGenTlsFiles::certificateButtonsRefuseKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    const QString keys[][2] = {{u"PKCS#8 PEM"_s, u"other.key"_s},
                               {u"encrypted PKCS#8 PEM"_s, u"server.key"_s},
                               {u"traditional RSA PEM"_s, u"server_rsa_traditional.key"_s},
                               {u"traditional EC PEM"_s, u"other_ec_traditional.key"_s},
                               {u"PKCS#8 DER"_s, u"other_key.der"_s},
                               {u"encrypted PKCS#8 DER"_s, u"server_key.der"_s},
                               {u"base64 DER"_s, u"other_key.b64"_s}};
    for (const QString &field : {u"E_TLS_Server_Server_Cert"_s, u"E_TLS_Server_Root_Cert"_s}) {
        for (const auto &key : keys)
            QTest::addRow("%s, %s", qPrintable(field), qPrintable(key[0])) << field << key[1];
    }
}

// Both certificate buttons refuse a key file, saying why; the key button beside them takes one.
void TestParGenTlsFiles::certificateButtonsRefuseKeys()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    open(ServerSet());
    const QString path = tls_fixtures::dir() + key;
    const QString before = this->field(field)->text();
    m_prompts->answerNextFile(path);
    QTest::mouseClick(button(field), Qt::LeftButton);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text, m_texts[lang::TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(path) +
                                     u'\n' + m_texts[lang::TextId::TlsFileHoldsKey]);
    QCOMPARE(this->field(field)->text(), before);
    QVERIFY(!m_window->Is_Change());

    m_prompts->answerNextFile(path);
    QTest::mouseClick(button(u"E_TLS_Server_Key"_s), Qt::LeftButton);
    QVERIFY(m_prompts->takeShown().isEmpty());
    QVERIFY(m_window->Is_Change());
}

void TestParGenTlsFiles::okRefusesAKeyInACertificateField_data()
{
    QTest::addColumn<ServerSet>("set");
    QTest::addColumn<QString>("field");
    QTest::newRow("PEM key as server certificate")
        << ServerSet{true, u"server.key"_s, tls_fixtures::kPassword, u"other.key"_s, u"root.pem"_s}
        << u"Server Certificate (TLS_Server_Server_Certificate)"_s;
    QTest::newRow("traditional EC key as root, TLS off")
        << ServerSet{false, u"server.key"_s, tls_fixtures::kPassword, u"server.pem"_s,
                     u"other_ec_traditional.key"_s}
        << u"Root Certificate (TLS_Server_Root_Certificate)"_s;
    QTest::newRow("base64 DER key as root")
        << ServerSet{true, u"server.key"_s, tls_fixtures::kPassword, u"server.pem"_s, u"other_key.b64"_s}
        << u"Root Certificate (TLS_Server_Root_Certificate)"_s;
}

// A key already in the file is refused at OK, naming the field, whether TLS is on or off; nothing is
// saved.
void TestParGenTlsFiles::okRefusesAKeyInACertificateField()
{
    QFETCH(ServerSet, set);
    QFETCH(QString, field);
    open(set);
    const QByteArray before = test_support::readAll(m_workspace.File_ParGen);
    m_prompts->answerNextQuestion(true); // a finding's question, should one come before the refusal
    QTest::mouseClick(m_window->findChild<ImageButton *>(u"Btn_OK"_s), Qt::LeftButton);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text, m_texts[lang::TextId::CertificateFieldHoldsKey].arg(field));
    QVERIFY(m_window->isVisible());
    QCOMPARE(test_support::readAll(m_workspace.File_ParGen), before);
}

void TestParGenTlsFiles::fieldsShowWhatTheyHoldUntilEdited()
{
    open(ServerSet());
    const QString lines[] = {u"RSA key, 2048 bits (encrypted)"_s,
                             u"Certificate CN=gateway-01, valid to "_s + localDate(2029, 1, 1),
                             u"Certificate CN=Fixture Root CA, valid to "_s + localDate(2036, 1, 1)};
    const QString names[] = {u"E_TLS_Server_Key"_s, u"E_TLS_Server_Server_Cert"_s,
                             u"E_TLS_Server_Root_Cert"_s};
    for (int i = 0; i < 3; ++i) {
        OneLineTextEdit *edit = field(names[i]);
        QCOMPARE(edit->summary(), lines[i]);
        QVERIFY(edit->showsSummary());
    }

    // While edited the field shows its text; the summary comes back when the focus leaves.
    OneLineTextEdit *key = field(names[0]);
    const QImage summarised = key->grab().toImage();
    key->setFocus();
    QTRY_VERIFY(key->hasFocus());
    QVERIFY(!key->showsSummary());
    QVERIFY(key->grab().toImage() != summarised);
    field(names[1])->setFocus();
    QTRY_VERIFY(!key->hasFocus());
    QVERIFY(key->showsSummary());
    QCOMPARE(key->grab().toImage(), summarised);
    // The field still holds the key, which OK saves.
    QCOMPARE(key->text(), tls_fixtures::text(u"server.key"_s));

    // An edit drops the summary until the text is judged again; a key that cannot be read is still
    // summed up, never shown.
    key->setFocus();
    key->moveCursor(QTextCursor::Start);
    QTest::keyClick(key, Qt::Key_A);
    QVERIFY(key->summary().isEmpty());
    QTRY_COMPARE(key->summary(), m_texts[lang::TextId::TlsKeyUnreadableLine]);
    // Text that is no certificate has nothing to sum up: the field shows it.
    OneLineTextEdit *root = field(names[2]);
    root->setText(u"notes"_s);
    QTRY_VERIFY(m_window->findChild<QWidget *>(u"I_TLS_Server_Root_Cert_Mark"_s)->isVisible());
    QVERIFY(root->summary().isEmpty());
    QVERIFY(!root->showsSummary());
}

void TestParGenTlsFiles::buttonsAreReachedByTheKeyboard()
{
    open(ServerSet());
    for (const QString &name :
         {u"E_TLS_Server_Key"_s, u"E_TLS_Server_Server_Cert"_s, u"E_TLS_Server_Root_Cert"_s}) {
        OneLineTextEdit *edit = field(name);
        QToolButton *next = button(name);
        QCOMPARE(next->text(), u"…"_s);
        QCOMPARE(next->toolTip(),
                 m_texts[name == u"E_TLS_Server_Key"_s ? lang::TextId::TlsKeyFromFileHint
                                                       : lang::TextId::TlsCertificateFromFileHint]);
        // The field and its button share the field column's width.
        QCOMPARE(next->geometry().right(), 191 + 238 - 1);
        QVERIFY(edit->geometry().right() < next->geometry().left());
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        m_prompts->answerNextFile(tls_fixtures::dir() + u"other_root.pem"_s);
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(m_prompts->takeAsked().size(), 1);
        QCOMPARE(edit->text(), tls_fixtures::text(u"other_root.pem"_s));
    }
    // With TLS off the buttons hide with their fields.
    m_window->findChild<QCheckBox *>(u"CB_TLS_Server_Enable"_s)->click();
    QVERIFY(!button(u"E_TLS_Server_Key"_s)->isVisible());
}

QTEST_MAIN(TestParGenTlsFiles)
#include "test_pargen_tls_files.moc"
