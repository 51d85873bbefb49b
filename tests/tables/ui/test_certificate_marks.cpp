/*
 * Tests how the known-certificate editor judges certificate cells. Each cell gets a tooltip of
 * certificate details and findings, plus an icon mark when a finding applies, and OK asks before
 * saving a list that has findings. Every test writes the list file and then shows a new window
 * whose clock is pinned to the fixtures' test time, so expiry findings stay fixed. Only enabled
 * rows up to the first empty one are judged; disabled rows still show their details but no mark.
 */
#include "app/workspace.h"
#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"
#include "tables/certificates_table.h"
#include "tables/table_file.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/edit_grid.h"
#include "tls_project.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using tables::certificates::kCertificate;
using tables::certificates::kEnable;
using tls_project::KnownRow;

class TestCertificateMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cellsShowSummaryAndMark_data();
    void cellsShowSummaryAndMark();
    void editsRenewTheMark();
    void okAsksBeforeSavingFindings();
    void okWithSoundRowsAsksNothing();

private:
    void writeList(const QList<KnownRow> &rows);
    QTableWidgetItem *certificateCell(int row) const;
    void clickOk();

    Workspace m_workspace;
    lang::TextTable m_texts;
    QTemporaryDir m_dir;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFTLS_Server_Known_Cert> m_window;
};

namespace {

using test_support::readAll;

QString localDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

void TestCertificateMarks::initTestCase()
{
    m_texts.Init_Default_Texts();
    m_workspace.SW_Code = program::kSwCode;
}

void TestCertificateMarks::init()
{
    m_workspace.Conf_Dir = m_dir.path();
    m_workspace.File_TLS_Known_Cert = m_dir.filePath(tables::certificates::kFileName);
    // All tests share the folder, so the previous test's list file is removed before the window is
    // built.
    QFile::remove(m_workspace.File_TLS_Known_Cert);
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_window = std::make_unique<TFTLS_Server_Known_Cert>(m_workspace, m_workspace, m_workspace.Row_Clipboard,
                                                         m_texts, *m_prompts, nullptr);
    // With the clock pinned to the test time, expired, not yet valid and expiring soon are fixed
    // for each fixture.
    m_window->setClock(tls_fixtures::testNow);
    m_window->Set_Lang();
}

void TestCertificateMarks::cleanup()
{
    m_window.reset();
}

void TestCertificateMarks::writeList(const QList<KnownRow> &rows)
{
    QVERIFY(tables::saveTableFile(m_workspace.File_TLS_Known_Cert, tables::certificates::layout(),
                                  tls_project::knownGrid(rows)));
}

QTableWidgetItem *TestCertificateMarks::certificateCell(int row) const
{
    // Grid rows and the column constant count from 1, while table widget indices count from 0.
    return m_window->grid()->item(row - 1, kCertificate - 1);
}

void TestCertificateMarks::clickOk()
{
    m_window->findChild<ImageButton *>(u"Btn_OK"_s)->click();
}

void TestCertificateMarks::cellsShowSummaryAndMark_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("hintLines");

    // The sound row's hint lists subject, issuer, both validity dates, the SHA-256 fingerprint and
    // the public key. Each line must appear in the tooltip.
    const QStringList sound = {
        u"Subject: CN=scada-main, O=Fixture Works"_s,
        u"Issuer: CN=Fixture Root CA, O=Fixture Works"_s,
        u"Valid from: "_s + localDate(2026, 1, 1),
        u"Valid to: "_s + localDate(2029, 1, 1),
        u"SHA-256 fingerprint: "
        u"29:2F:BD:95:0D:A9:EA:25:DD:8B:F3:B0:6C:FB:E0:78:33:FA:85:07:1B:61:FB:02:50:53:0C:BF:"
        u"5D:CB:79:B7"_s,
        u"Public key: RSA, 4096 bits"_s,
    };
    QTest::newRow("sound") << true << u"client_ok.pem"_s << false << sound;
    // Each time-based finding ends with the certificate's CN in brackets. A truncated PEM and a
    // non-certificate text get findings of their own.
    QTest::newRow("expired") << true << u"client_expired.pem"_s << true
                             << QStringList{u"Valid to: "_s + localDate(2025, 11, 30),
                                            u"the certificate expired on "_s + localDate(2025, 11, 30) +
                                                u" (CN=scada-old)"_s};
    // In a disabled row the expired certificate is still summed up, but it gets neither a mark nor
    // a finding.
    QTest::newRow("expired but disabled: summed up, not judged")
        << false << u"client_expired.pem"_s << false
        << QStringList{u"Valid to: "_s + localDate(2025, 11, 30)};
    QTest::newRow("not yet valid") << true << u"client_not_yet.pem"_s << true
                                   << QStringList{u"the certificate is not valid before "_s +
                                                  localDate(2026, 9, 1) + u" (CN=scada-new)"_s};
    QTest::newRow("soon") << true << u"client_soon.pem"_s << true
                          << QStringList{u"the certificate expires on "_s + localDate(2026, 6, 15) +
                                         u" (CN=scada-soon)"_s};
    QTest::newRow("truncated") << true << u"truncated.pem"_s << true
                               << QStringList{u"the certificate is incomplete: its PEM block has no end"_s};
    QTest::newRow("garbage") << true << u"garbage.txt"_s << true
                             << QStringList{u"the text is not a certificate"_s};
}

void TestCertificateMarks::cellsShowSummaryAndMark()
{
    QFETCH(bool, enabled);
    QFETCH(QString, file);
    QFETCH(bool, marked);
    QFETCH(QStringList, hintLines);
    // Row 1 is always sound, row 2 holds the case and row 3 is empty.
    writeList({{true, u"client_ok.pem"_s, u"first"_s}, {enabled, file, u"second"_s}});
    m_window->show();
    // The tooltip is split into lines, and each expected line must be one of them. Order does not
    // matter and other lines are allowed.
    const QStringList hint = certificateCell(2)->toolTip().split(u'\n');
    for (const QString &line : hintLines)
        QVERIFY2(hint.contains(line), qPrintable(line + u" not in:\n"_s + hint.join(u'\n')));
    // An icon appears exactly when the row has a finding.
    QCOMPARE(!certificateCell(2)->icon().isNull(), marked);
    // The sound row above keeps no mark, and an empty row has neither hint nor mark.
    QVERIFY(certificateCell(1)->icon().isNull());
    QVERIFY(certificateCell(3)->toolTip().isEmpty());
    QVERIFY(certificateCell(3)->icon().isNull());
    // An unmarked row's tooltip holds no finding line; in these cases a finding would mention the
    // certificate.
    if (!marked)
        QVERIFY(!certificateCell(2)->toolTip().contains(u"the certificate"));
}

void TestCertificateMarks::editsRenewTheMark()
{
    writeList({{true, u"client_ok.pem"_s, u"main"_s}});
    m_window->show();
    QVERIFY(certificateCell(1)->icon().isNull());
    // Setting the text judges the cell again at once, so a truncated PEM brings a mark and its
    // finding.
    certificateCell(1)->setText(tls_fixtures::text(u"truncated.pem"_s));
    QVERIFY(!certificateCell(1)->icon().isNull());
    QVERIFY(certificateCell(1)->toolTip().contains(u"its PEM block has no end"));
    // Unticking the row: the device ignores it, so it is not judged.
    m_window->grid()->item(0, kEnable - 1)->setCheckState(Qt::Unchecked);
    QVERIFY(certificateCell(1)->icon().isNull());
    m_window->grid()->item(0, kEnable - 1)->setCheckState(Qt::Checked);
    // The base64 form of the sound certificate is judged sound again, and its subject shows in the
    // hint.
    certificateCell(1)->setText(tls_fixtures::text(u"client_ok.b64"_s));
    QVERIFY(certificateCell(1)->icon().isNull());
    QVERIFY(certificateCell(1)->toolTip().contains(u"Subject: CN=scada-main, O=Fixture Works"));
}

void TestCertificateMarks::okAsksBeforeSavingFindings()
{
    // Rows 2 and 4 have findings. Row 3 holds garbage too, but it is disabled and so left out of
    // the question.
    writeList({{true, u"client_ok.pem"_s, u"main"_s},
               {true, u"client_expired.pem"_s, u"old"_s},
               {false, u"garbage.txt"_s, u"off"_s},
               {true, u"garbage.txt"_s, u"notes"_s}});
    const QByteArray before = readAll(m_workspace.File_TLS_Known_Cert);
    m_window->show();
    // Appending a newline edits row 1, so the save below must differ from the file written here.
    certificateCell(1)->setText(certificateCell(1)->text() + u"\n"_s);

    clickOk(); // no answer queued: No
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, messages::Kind::Question);
    // The question lists each finding with its row number, between a fixed heading and the closing
    // question.
    const QString expected =
        u"The TLS material has these findings; the device may refuse it or no client may "
        u"connect:\n\nrow 2: the certificate expired on "_s +
        localDate(2025, 11, 30) + u" (CN=scada-old)\nrow 4: the text is not a certificate\n\nSave anyway?"_s;
    QCOMPARE(shown.at(0).text, expected);
    QVERIFY(m_window->isVisible());
    // Answering No keeps the window open and leaves the file as it was.
    QCOMPARE(readAll(m_workspace.File_TLS_Known_Cert), before);

    m_prompts->answerNextQuestion(true);
    clickOk();
    // The one box is the question; answering yes brings no further box, and the window closes
    // accepted.
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // Saved as typed: nothing the editor accepts is refused.
    QVERIFY(readAll(m_workspace.File_TLS_Known_Cert) != before);
    // Row 4's text is saved with its mnemonic even though it is no certificate.
    QVERIFY(readAll(m_workspace.File_TLS_Known_Cert).contains("Mnemonic=\"notes\""));
}

void TestCertificateMarks::okWithSoundRowsAsksNothing()
{
    // A disabled row with an expired certificate and rows after the first empty one are not judged.
    writeList({{true, u"client_ok.pem"_s, u"main"_s}, {false, u"client_expired.pem"_s, u"old"_s}});
    m_window->show();
    // Row 3 is empty, so row 4's text comes after the end of the list and is not judged.
    certificateCell(4)->setText(u"not saved: it follows an empty row"_s);
    clickOk();
    // No box at all appears: the disabled expired row raises nothing, and neither does row 4.
    QCOMPARE(m_prompts->takeShown().size(), 0);
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestCertificateMarks)
#include "test_certificate_marks.moc"
