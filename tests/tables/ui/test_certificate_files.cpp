// A known certificate loaded from a file through the button of its cell or Ctrl+O, and the cell's
// one-line summary of the certificate it holds.
#include "app/workspace.h"
#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"
#include "tables/certificates_table.h"
#include "tables/table_file.h"
#include "tables/ui/cell_delegates.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/edit_grid.h"
#include "tls_project.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using tables::certificates::kCertificate;
using tables::certificates::kEnable;
using tables::certificates::kMnemonic;
using tls_project::KnownRow;

// Registers the type so QList<KnownRow> can be a QTest data column in
// okRefusesARowHoldingAKey_data.
Q_DECLARE_METATYPE(QList<KnownRow>)

class TestCertificateFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cellButtonLoadsTheFile_data();
    void cellButtonLoadsTheFile();
    void ctrlOLoadsIntoTheCertificateCellOnly();
    void refusedFileChangesNothing();
    void keyFilesAreRefused_data();
    void keyFilesAreRefused();
    void okRefusesARowHoldingAKey_data();
    void okRefusesARowHoldingAKey();
    void cellShowsWhatItHolds();

private:
    void open(const QList<KnownRow> &rows);
    QTableWidgetItem *certificateCell(int row) const
    {
        // Grid rows and the column constants count from 1, while table widget indices count from
        // 0, hence both subtractions.
        return m_window->grid()->item(row - 1, kCertificate - 1);
    }
    // The middle of the file button of a certificate cell, in the grid's viewport.
    QPoint fileButton(int row) const;

    Workspace m_workspace;
    lang::TextTable m_texts;
    // m_project holds the list file and is the folder the file dialog must start in. m_files holds
    // the files the tests write for loading, kept apart from it.
    QTemporaryDir m_project;
    QTemporaryDir m_files;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFTLS_Server_Known_Cert> m_window;
};

namespace {

QByteArray fixture(const QString &name)
{
    // Reads the whole of a named fixture file from tls_fixtures::dir().
    return test_support::readAll(tls_fixtures::dir() + name);
}

QString localDate(int year, int month, int day)
{
    // Formats in the running locale's short date format, so the expected summaries hold under any
    // locale the tests run in.
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

void TestCertificateFiles::initTestCase()
{
    m_texts.Init_Default_Texts();
    m_workspace.SW_Code = program::kSwCode;
    // The list file lives in Conf_Dir, and cellButtonLoadsTheFile expects the file dialog to start
    // in that same folder.
    m_workspace.Conf_Dir = m_project.path();
    m_workspace.File_TLS_Known_Cert = m_project.filePath(tables::certificates::kFileName);
}

void TestCertificateFiles::init()
{
    // Each test gets new prompts and a new window, so queued answers, recorded boxes and grid
    // state never pass from one test to the next.
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_window = std::make_unique<TFTLS_Server_Known_Cert>(m_workspace, m_workspace, m_workspace.Row_Clipboard,
                                                         m_texts, *m_prompts, nullptr);
    // Pins the window's clock to the fixtures' test time, so expiry findings on the fixture
    // certificates do not change with the real date.
    m_window->setClock(tls_fixtures::testNow);
    m_window->Set_Lang();
}

void TestCertificateFiles::cleanup()
{
    m_window.reset();
}

void TestCertificateFiles::open(const QList<KnownRow> &rows)
{
    // The list is saved after the window is built in init but before it is shown, and the grid
    // then holds these rows.
    QVERIFY(tables::saveTableFile(m_workspace.File_TLS_Known_Cert, tables::certificates::layout(),
                                  tls_project::knownGrid(rows)));
    m_window->show();
    m_window->activateWindow();
    // Mouse and key clicks need the window active; the test fails here if it never becomes so.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QPoint TestCertificateFiles::fileButton(int row) const
{
    const QRect cell =
        m_window->grid()->visualRect(m_window->grid()->model()->index(row - 1, kCertificate - 1));
    // Uses the delegate's own fileButtonRect on the cell's visual rectangle, so the click lands
    // where the delegate draws the button, in viewport coordinates.
    return MultiLineDelegate::fileButtonRect(cell).center();
}

void TestCertificateFiles::cellButtonLoadsTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray pem = fixture(u"client_expired.pem"_s);
    // CR LF line ends are loaded as they are. A UTF-8 byte-order mark is dropped. A DER
    // certificate becomes the PEM text found in server.pem.
    QByteArray crLf = pem;
    crLf.replace("\n", "\r\n");
    QTest::newRow("PEM with CR LF kept") << crLf << crLf;
    QTest::newRow("byte-order mark dropped") << "\xEF\xBB\xBF" + pem << pem;
    QTest::newRow("DER certificate") << fixture(u"server.der"_s) << fixture(u"server.pem"_s);
}

void TestCertificateFiles::cellButtonLoadsTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    // Row 2 starts with another certificate, so the test shows that a load replaces it, while row
    // 1 must stay as it was.
    open({{true, u"client_ok.pem"_s, u"main"_s}, {true, u"client_soon.pem"_s, u"second"_s}});
    const QString path = m_files.filePath(u"certificate"_s);
    QVERIFY(test_support::writeAll(path, content));

    // Queues the path the next file dialog returns, so the click loads it without a real dialog.
    m_prompts->answerNextFile(path);
    QTest::mouseClick(m_window->grid()->viewport(), Qt::LeftButton, {}, fileButton(2));

    // A good load shows no message box, and exactly one file question is asked, with the TLS file
    // caption and the project folder as start.
    QVERIFY(m_prompts->takeShown().isEmpty());
    const QList<AnsweringPrompts::Asked> asked = m_prompts->takeAsked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().caption, m_texts[lang::TextId::TlsFileCaption]);
    QCOMPARE(QDir(asked.first().start), QDir(m_project.path()));
    // The button took the click: no editor opened under it.
    QVERIFY(!m_window->grid()->isEditing());
    // The texts are compared as UTF-8 bytes, so kept CR LF pairs and the dropped byte-order mark
    // are checked byte for byte.
    QCOMPARE(certificateCell(2)->text().toUtf8(), expected);
    QCOMPARE(certificateCell(1)->text(), tls_fixtures::text(u"client_ok.pem"_s));

    m_prompts->answerNextQuestion(true); // the expired certificate's finding
    m_window->findChild<ImageButton *>(u"Btn_OK"_s)->click();
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // Reading the saved file back shows that OK kept the loaded text in row 2 along with that
    // row's mnemonic.
    tables::GridModel saved = tables::certificates::layout().freshGrid();
    QVERIFY(tables::loadTableFile(m_workspace.File_TLS_Known_Cert, tables::certificates::layout(), saved).ok);
    QCOMPARE(saved.text(2, kCertificate).toUtf8(), expected);
    QCOMPARE(saved.text(2, kMnemonic), u"second"_s);
}

void TestCertificateFiles::ctrlOLoadsIntoTheCertificateCellOnly()
{
    open({{true, u"client_ok.pem"_s, u"main"_s}});
    EditGrid *grid = m_window->grid();
    grid->setFocus();
    // Ctrl+O in a column other than the certificate one asks for no file at all.
    grid->setCurrentGridCell({1, kMnemonic});
    QTest::keyClick(grid, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(m_prompts->takeAsked().isEmpty());

    // Row 3 lies past the end of the list. Ctrl+O still loads there, and the current cell stays on
    // it.
    grid->setCurrentGridCell({3, kCertificate});
    m_prompts->answerNextFile(tls_fixtures::dir() + u"root.pem"_s);
    QTest::keyClick(grid, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    QCOMPARE(certificateCell(3)->text(), tls_fixtures::text(u"root.pem"_s));
    QCOMPARE(grid->currentGridCell(), (tables::CellPosition{3, kCertificate}));
}

void TestCertificateFiles::refusedFileChangesNothing()
{
    open({{true, u"client_ok.pem"_s, u"main"_s}});
    const QString notes = tls_fixtures::dir() + u"garbage.txt"_s;
    // A text that is no certificate gives one error box, made of the not-loaded text, the native
    // path, a newline and the reason. The cell keeps its certificate.
    m_prompts->answerNextFile(notes);
    QTest::mouseClick(m_window->grid()->viewport(), Qt::LeftButton, {}, fileButton(1));
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text, m_texts[lang::TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(notes) +
                                     u'\n' + m_texts[lang::TextId::TlsFileNotMaterial]);
    QCOMPARE(certificateCell(1)->text(), tls_fixtures::text(u"client_ok.pem"_s));
}

void TestCertificateFiles::keyFilesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    // Each file holds a private key in another form: PEM or DER, plain, encrypted, traditional or
    // base64. Every one must be refused the same way.
    QTest::newRow("PKCS#8 PEM") << u"other.key"_s;
    QTest::newRow("encrypted PKCS#8 PEM") << u"server.key"_s;
    QTest::newRow("traditional RSA PEM") << u"server_rsa_traditional.key"_s;
    QTest::newRow("traditional EC PEM") << u"other_ec_traditional.key"_s;
    QTest::newRow("PKCS#8 DER") << u"other_key.der"_s;
    QTest::newRow("encrypted PKCS#8 DER") << u"server_key.der"_s;
    QTest::newRow("traditional EC DER") << u"other_key_traditional.der"_s;
    QTest::newRow("base64 DER") << u"other_key.b64"_s;
}

void TestCertificateFiles::keyFilesAreRefused()
{
    QFETCH(QString, file);
    open({{true, u"client_ok.pem"_s, u"main"_s}});
    const QString path = tls_fixtures::dir() + file;
    m_prompts->answerNextFile(path);
    QTest::mouseClick(m_window->grid()->viewport(), Qt::LeftButton, {}, fileButton(1));
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text, m_texts[lang::TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(path) +
                                     u'\n' + m_texts[lang::TextId::TlsFileHoldsKey]);
    // The refused key never reaches the cell.
    QCOMPARE(certificateCell(1)->text(), tls_fixtures::text(u"client_ok.pem"_s));
}

void TestCertificateFiles::okRefusesARowHoldingAKey_data()
{
    // keyRow is the grid row, counted from 1, that the error must name. The disabled row shows
    // that keys are looked for even in rows that are not enabled.
    QTest::addColumn<QList<KnownRow>>("rows");
    QTest::addColumn<int>("keyRow");
    QTest::newRow("PEM key in an enabled row")
        << QList<KnownRow>{{true, u"client_ok.pem"_s, u"main"_s}, {true, u"other.key"_s, u"key"_s}} << 2;
    QTest::newRow("encrypted key in a disabled row")
        << QList<KnownRow>{{false, u"server.key"_s, u"key"_s}, {true, u"client_ok.pem"_s, u"main"_s}} << 1;
    QTest::newRow("traditional RSA key")
        << QList<KnownRow>{{true, u"server_rsa_traditional.key"_s, u"key"_s}} << 1;
    QTest::newRow("base64 DER key") << QList<KnownRow>{{true, u"client_ok.pem"_s, u"main"_s},
                                                       {true, u"client_soon.pem"_s, u"soon"_s},
                                                       {true, u"other_key.b64"_s, u"key"_s}}
                                    << 3;
}

// A key in the file (put there by hand or by an older program) is refused too, naming its row; the file
// stays as it is.
void TestCertificateFiles::okRefusesARowHoldingAKey()
{
    QFETCH(QList<KnownRow>, rows);
    QFETCH(int, keyRow);
    open(rows);
    // The file's bytes before OK, to show that a refused OK writes nothing.
    const QByteArray before = test_support::readAll(m_workspace.File_TLS_Known_Cert);
    // The current cell starts elsewhere, so the check below shows that OK moved it to the key
    // row's certificate cell.
    m_window->grid()->setCurrentGridCell({1, kMnemonic});
    m_window->findChild<ImageButton *>(u"Btn_OK"_s)->click();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    // The message is the KnownCertificateHoldsKey text with the key's row number filled in by arg.
    QCOMPARE(shown.first().text, m_texts[lang::TextId::KnownCertificateHoldsKey].arg(keyRow));
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->grid()->currentGridCell(), (tables::CellPosition{keyRow, kCertificate}));
    QCOMPARE(test_support::readAll(m_workspace.File_TLS_Known_Cert), before);

    // Once the key is replaced by a certificate, OK saves.
    m_window->grid()->applyCellChanges({tables::CellChange{
        {keyRow, kCertificate}, tables::Cell{tls_fixtures::text(u"client_ok.pem"_s), false}}});
    m_prompts->answerNextQuestion(true); // the certificate that expires soon
    m_window->findChild<ImageButton *>(u"Btn_OK"_s)->click();
    // Question boxes may appear here; only an error box would mean the save was refused, and its
    // text is printed if so.
    for (const AnsweringPrompts::Shown &box : m_prompts->takeShown())
        QVERIFY2(box.kind != messages::Kind::Error, qPrintable(box.text));
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
}

void TestCertificateFiles::cellShowsWhatItHolds()
{
    open({{true, u"client_ok.pem"_s, u"main"_s}, {true, u"garbage.txt"_s, u"notes"_s}});
    // The summary names the certificate's subject and the date it is valid to, formatted as the
    // window shows it.
    const QString line = u"Certificate CN=scada-main, valid to "_s + localDate(2029, 1, 1);
    QCOMPARE(certificateCell(1)->data(kCellSummaryRole).toString(), line);
    // The cell still holds the certificate; what is not one is shown as it is.
    QCOMPARE(certificateCell(1)->text(), tls_fixtures::text(u"client_ok.pem"_s));
    // A row whose text is no certificate has an empty summary.
    QVERIFY(certificateCell(2)->data(kCellSummaryRole).toString().isEmpty());

    // The summary is what the cell shows: its picture is the one of a cell that holds that line (in a
    // disabled row, which is not judged, so that no mark comes with a text that is no certificate).
    EditGrid *grid = m_window->grid();
    grid->item(0, kEnable - 1)->setCheckState(Qt::Unchecked);
    const QRect cell = grid->visualRect(grid->model()->index(0, kCertificate - 1));
    // Grabs the cell as drawn while it holds the certificate.
    const QImage summarised = grid->viewport()->grab(cell).toImage();
    const QString certificate = certificateCell(1)->text();
    certificateCell(1)->setText(line);
    // The same cell drawn with the plain summary line as its text looks identical, so the grid
    // draws the summary in place of the certificate's text.
    QCOMPARE(grid->viewport()->grab(cell).toImage(), summarised);
    certificateCell(1)->setText(certificate);
    // Putting the certificate back works out the summary again.
    QCOMPARE(certificateCell(1)->data(kCellSummaryRole).toString(), line);

    // Moving rows takes the summary along with the certificate.
    grid->setCurrentGridCell({1, kCertificate});
    // Inserting a row at row 1 moves the certificate down to row 2, and the new empty row 1
    // carries no summary.
    m_window->Btn_InsRowClick();
    QVERIFY(certificateCell(1)->data(kCellSummaryRole).toString().isEmpty());
    QCOMPARE(certificateCell(2)->data(kCellSummaryRole).toString(), line);
}

QTEST_MAIN(TestCertificateFiles)
#include "test_certificate_files.moc"
