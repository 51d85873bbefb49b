// Both list files from the bad-input corpus, read by loadTableFile and opened by their editors, and
// the editors' saves into places that cannot be written: no crash, a message naming the file and the
// reason, and the file on disk unchanged unless OK saved it.
#include "app/workspace.h"
#include "bad_input.h"
#include "common/ui/image_button.h"
#include "expected_reason.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/failing_device.h"
#include "support/test_files.h"
#include "support/unprivileged_run.h"
#include "tables/certificates_table.h"
#include "tables/table_file.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variables_editor.h"
#include "tables/variables_table.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using lang::TextId;

using namespace tables;
using namespace Qt::StringLiterals;

namespace {

// A row name rather than a corpus file: placeInput recognises it and has bad_input::writeHugeXml
// build the file under the list's root element name, and the malformed-file rows expect loading to
// refuse it.
const QString kHuge = QStringLiteral("(one byte over the cap)");
// Also a row name: placeInput fills every column of row 1 after column 0 with
// bad_input::longValue() and writes the grid through saveTableFile, so the file is well formed and
// the rows that use it expect it to open.
const QString kLong = QStringLiteral("(10 000-character values)");
// The key column, whose text decides where the list ends, is column 2 in both lists.
constexpr int kKeyColumn = 2;
// Both layouts must put their key at the same index, so the tests can read grid.text(row,
// kKeyColumn) without asking which list is open; if either column moves, the build stops here.
static_assert(int(variables::kName) == kKeyColumn && int(certificates::kCertificate) == kKeyColumn);

// Searches all descendants of the window by object name; a missing button fails the row with the
// name as message, and QVERIFY2 returns from this helper only.
void click(QWidget *window, const char *button)
{
    auto *found = window->findChild<ImageButton *>(QLatin1String(button));
    QVERIFY2(found, button);
    found->click();
}

} // namespace

// init() gives each row a fresh workspace, prompts and both editors, but every row shares the one
// temporary folder m_dir, so a row has to undo what it leaves there beyond the two list files that
// init() removes.
class TestBadListFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void malformedFileIsRefused_data();
    void malformedFileIsRefused();
    void readableOddFileOpens_data();
    void readableOddFileOpens();
    void confirmedSaveKeepsEveryCharacter_data();
    void confirmedSaveKeepsEveryCharacter();
    void saveThatCannotBeWritten_data();
    void saveThatCannotBeWritten();

private:
    // The cast gives both branches of the conditional the shared TableEditor base type.
    TableEditor *editor(bool certificates) const
    {
        return certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    }
    const TableLayout &layout(bool certificates) const
    {
        return certificates ? certificates::layout() : variables::layout();
    }
    // Returns a reference into m_workspace, so the path changes when a row points Conf_Dir
    // elsewhere and calls Set_Files; a local copy such as path keeps the value it had when it was
    // taken.
    QString &file(bool certificates)
    {
        return certificates ? m_workspace.File_TLS_Known_Cert : m_workspace.File_IEC61850_Variables;
    }
    void placeInput(const QString &name, bool certificates);

    QTemporaryDir m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
    // Records every message box the editors show and answers their questions; takeShown hands over
    // the record and starts a new one.
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFIEC61850_Variables> m_variables;
    std::unique_ptr<TFTLS_Server_Known_Cert> m_certificates;
};

void TestBadListFiles::initTestCase()
{
    // Loaded once for the whole program; the expected message texts below are built from the same
    // table, so they follow its default texts.
    m_texts.Init_Default_Texts();
}

void TestBadListFiles::init()
{
    // Starting from an empty Workspace drops anything the previous row changed, such as a Conf_Dir
    // pointed at another folder; Conf_Dir is set before Set_Files so the list paths are worked out
    // for the temporary folder.
    m_workspace = Workspace{};
    m_workspace.SW_Code = program::kSwCode;
    m_workspace.Conf_Dir = m_dir.path();
    m_workspace.Set_Files();
    // m_dir outlives the rows, so list files a previous row placed are removed; each row starts
    // with neither list on disk.
    QFile::remove(m_workspace.File_IEC61850_Variables);
    QFile::remove(m_workspace.File_TLS_Known_Cert);
    // Made before the editors, which are handed *m_prompts.
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_variables = std::make_unique<TFIEC61850_Variables>(m_workspace, m_workspace, m_workspace.Row_Clipboard,
                                                         m_texts, *m_prompts, nullptr);
    m_certificates = std::make_unique<TFTLS_Server_Known_Cert>(
        m_workspace, m_workspace, m_workspace.Row_Clipboard, m_texts, *m_prompts, nullptr);
    // As the program creates them: the texts are applied once each window is whole.
    m_variables->Set_Lang();
    m_certificates->Set_Lang();
}

void TestBadListFiles::cleanup()
{
    // Destroying both editors after each row means no window, save device or answer left over from
    // one row reaches the next.
    m_variables.reset();
    m_certificates.reset();
}

// Picks how the input is made from its name: special entries such as pipes and links through
// placeSpecial, the two row names above built here, and any other name copied from the corpus by
// bad_input::place.
void TestBadListFiles::placeInput(const QString &name, bool certificates)
{
    const QString &target = file(certificates);
    if (bad_input::isSpecial(name)) {
        QVERIFY(bad_input::placeSpecial(name, target));
    } else if (name == kHuge) {
        QVERIFY(
            bad_input::writeHugeXml(target, certificates ? "TLS_Server_Known_Cert" : "IEC61850_Variables"));
    } else if (name == kLong) {
        GridModel grid = layout(certificates).freshGrid();
        for (int column = 1; column < grid.columnCount(); ++column)
            grid.setText(1, column, bad_input::longValue());
        QString error;
        // succeeded() fills error with the reason when the save fails, so a failed setup names it.
        QVERIFY2(succeeded(saveTableFile(target, layout(certificates), grid), error), qPrintable(error));
    } else {
        QVERIFY(bad_input::place(name, target));
    }
}

// For each list, every malformed corpus file, plus a named pipe, a link to /dev/zero and the
// oversize file.
void TestBadListFiles::malformedFileIsRefused_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<QString>("name");
    for (const bool certificates : {false, true}) {
        const char *list = certificates ? "certificates" : "variables";
        for (const char *name : bad_input::kMalformedXml)
            QTest::addRow("%s %s", list, name) << certificates << QString::fromLatin1(name);
        for (const QString &name : {bad_input::kNamedPipe, bad_input::kLinkToDevZero, kHuge})
            QTest::addRow("%s %s", list, qPrintable(name)) << certificates << name;
    }
}

void TestBadListFiles::malformedFileIsRefused()
{
    QFETCH(bool, certificates);
    QFETCH(QString, name);
    placeInput(name, certificates);
    const QString path = file(certificates);
    // Read before anything loads it, so any write during the two loads below shows up in the last
    // comparison.
    const QByteArray before = bad_input::read(path);

    GridModel grid = layout(certificates).freshGrid();
    // The loader is checked on its own first; its error text is then expected word for word in the
    // editor's message.
    const TableLoad load = loadTableFile(path, layout(certificates), grid);
    QVERIFY(!load.ok);
    QVERIFY(!load.error.isEmpty());

    QVERIFY(!editor(certificates)->loadForShowing());
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text,
             m_texts[TextId::TableFileNotReadable] + QDir::toNativeSeparators(path) + u'\n' + load.error);
    QCOMPARE(bad_input::read(path), before);
}

void TestBadListFiles::readableOddFileOpens_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstKey"); // key text of row 1 in the editor
    // An empty last key means the grid's last row has no key, so the file held fewer rows than the
    // grid.
    QTest::addColumn<QString>("lastKey");  // key text of the grid's last row
    QTest::addColumn<bool>("tooManyRows"); // a warning that rows were left out

    // Expected in the key cell after reading the markup_characters file, so the escaped markup
    // must come back as these characters.
    const QString special = QStringLiteral("<a> & \"b\" 'c' <<");
    for (const bool certificates : {false, true}) {
        const char *list = certificates ? "certificates" : "variables";
        const QString suffix =
            certificates ? QStringLiteral("_certificates.xml") : QStringLiteral("_variables.xml");
        // What editors and tools put before the root is skipped: the rows are read.
        for (const char *before : {"declaration", "comment", "pi", "doctype"})
            QTest::addRow("%s %s first", list, before)
                << certificates << QString::fromLatin1(before) + u"_first"_s + suffix
                << (certificates ? u"C1"_s : u"Temp"_s) << "" << false;
        QTest::addRow("%s special characters", list)
            << certificates << u"markup_characters"_s + suffix << special << "" << false;
        QTest::addRow("%s rows without attributes", list)
            << certificates << u"rows_without_attributes"_s + suffix << ""
            << "" << false;
        // The grid's last row holds V50 or C10, and the rows of the file beyond it are left out
        // with one warning.
        QTest::addRow("%s more rows than the grid", list)
            << certificates << u"too_many_rows"_s + suffix << (certificates ? u"C1"_s : u"V1"_s)
            << (certificates ? u"C10"_s : u"V50"_s) << true;
        QTest::addRow("%s 10 000 characters", list)
            << certificates << kLong << bad_input::longValue() << "" << false;
        // Lenient corpus files must open, with no key in row 1.
        for (const char *name : bad_input::kLenientXml)
            QTest::addRow("%s %s", list, name) << certificates << QString::fromLatin1(name) << ""
                                               << "" << false;
    }
}

void TestBadListFiles::readableOddFileOpens()
{
    QFETCH(bool, certificates);
    QFETCH(QString, name);
    QFETCH(QString, firstKey);
    QFETCH(QString, lastKey);
    QFETCH(bool, tooManyRows);
    placeInput(name, certificates);
    const QString path = file(certificates);
    const QByteArray before = bad_input::read(path);

    TableEditor *window = editor(certificates);
    QVERIFY(window->loadForShowing());
    window->show();
    // Taken right after showing, so the count checked after Cancel covers only what Cancel itself
    // showed.
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), tooManyRows ? 1 : 0);
    if (tooManyRows) {
        QCOMPARE(shown.first().kind, messages::Kind::Warning);
        // The warning's text must end with the file's native path.
        QVERIFY2(shown.first().text.endsWith(QDir::toNativeSeparators(path)), qPrintable(shown.first().text));
    }
    const GridModel grid = window->grid()->gridModel();
    QCOMPARE(grid.text(1, kKeyColumn), firstKey);
    QCOMPARE(grid.text(grid.rowCount() - 1, kKeyColumn), lastKey);

    // Cancel must close the window without any message and leave the file's bytes as they were.
    click(window, "Btn_Cancel");
    QVERIFY(!window->isVisible());
    QCOMPARE(m_prompts->takeShown().size(), 0);
    QCOMPARE(bad_input::read(path), before);
}

void TestBadListFiles::confirmedSaveKeepsEveryCharacter_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<QString>("name");
    QTest::newRow("certificates special characters") << true << "markup_characters_certificates.xml";
    QTest::newRow("certificates 10 000 characters") << true << kLong;
    QTest::newRow("variables special characters") << false << "markup_characters_variables.xml";
}

void TestBadListFiles::confirmedSaveKeepsEveryCharacter()
{
    QFETCH(bool, certificates);
    QFETCH(QString, name);
    placeInput(name, certificates);
    const QString path = file(certificates);
    // Reference grid, read before the editor touches the file; after OK the file is read again and
    // must equal it cell by cell, so no character was lost or changed by saving.
    GridModel loaded = layout(certificates).freshGrid();
    QVERIFY(loadTableFile(path, layout(certificates), loaded).ok);

    TableEditor *window = editor(certificates);
    window->show();
    // These texts are no certificates: the editor asks whether to save them anyway, and the user does.
    if (certificates)
        m_prompts->answerNextQuestion(true);
    click(window, "Btn_OK");
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    // The "Save anyway?" question is expected and dropped; any other box fails the row and shows
    // its text.
    shown.removeIf([](const AnsweringPrompts::Shown &box) {
        return box.kind == messages::Kind::Question && box.text.endsWith(QStringLiteral("Save anyway?"));
    });
    QVERIFY2(shown.isEmpty(), shown.isEmpty() ? "" : qPrintable(shown.first().text));
    // Accepted means OK closed the dialog, which happens only after the save went through.
    QCOMPARE(window->result(), int(QDialog::Accepted));
    GridModel saved = layout(certificates).freshGrid();
    QVERIFY(loadTableFile(path, layout(certificates), saved).ok);
    QVERIFY(saved == loaded);
}

void TestBadListFiles::saveThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("certificates");
    QTest::addColumn<QString>("fault");
    // Even as root, as CI runs: a file without any write bit is refused by the safe save, and a regular file
    // standing where the project folder should be cannot hold the list. A folder without write permission
    // stops only other users, so as root that row runs in a child process as the user nobody.
    for (const bool certificates : {false, true}) {
        // Seven faults for each of the two lists, fourteen rows in all.
        for (const char *fault : {"read-only file", "folder is a file", "file is a folder",
                                  "read-only folder", "device full", "link outside", "named pipe"})
            QTest::addRow("%s %s", certificates ? "certificates" : "variables", fault)
                << certificates << QString::fromLatin1(fault);
    }
}

void TestBadListFiles::saveThatCannotBeWritten()
{
    QFETCH(bool, certificates);
    QFETCH(QString, fault);
    // As root this runs the row in a child process as nobody and returns true, so the parent has
    // nothing left to do; otherwise it returns false and the row runs here.
    if (fault == u"read-only folder" && test_support::ranAsUnprivilegedChild())
        return;
    const QByteArray previous = "<List/>";
    // Each branch sets standing to the path whose content must still be previous after the failed
    // save; locked is set only for the read-only folder.
    QString standing; // what stands where the save goes and must stay as it was
    QString locked;
    if (fault == u"read-only file") {
        QVERIFY(test_support::writeAll(file(certificates), previous));
        // Owner and group may read and no one may write.
        QVERIFY(QFile::setPermissions(file(certificates), QFile::ReadOwner | QFile::ReadGroup));
        standing = file(certificates);
    } else if (fault == u"folder is a file") {
        // A regular file named Project becomes Conf_Dir, so the list's path lies beneath a file.
        standing = m_dir.filePath(QStringLiteral("Project"));
        QVERIFY(test_support::writeAll(standing, previous));
        m_workspace.Conf_Dir = standing;
        m_workspace.Set_Files();
    } else if (fault == u"file is a folder") {
        // A folder stands at the list's path; the file inside it shows whether the save disturbed
        // the folder's content.
        QVERIFY(QDir().mkdir(file(certificates)));
        standing = file(certificates) + QStringLiteral("/inside");
        QVERIFY(test_support::writeAll(standing, previous));
    } else if (fault == u"device full") {
        QVERIFY(test_support::writeAll(file(certificates), previous));
        // The file on disk holds previous while the editor writes through a device that fails with
        // "No space left on device"; the file must come out unchanged.
        editor(certificates)
            ->setSaveDevice(test_support::failingDevice(8, QStringLiteral("No space left on device")));
        standing = file(certificates);
    } else if (fault == u"link outside") {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Outside"))));
        standing = m_dir.filePath(QStringLiteral("Outside/victim"));
        QVERIFY(test_support::writeAll(standing, previous));
        // The list's path is a link to a file outside the project folder; after the save the link
        // must still point there and that file must be unchanged.
        QVERIFY(bad_input::makeLink(standing, file(certificates)));
    } else if (fault == u"named pipe") {
        QVERIFY(bad_input::makeFifo(file(certificates)));
        standing = file(certificates);
    } else {
        // The read-only folder row: the list file exists inside, and the folder keeps owner read
        // and execute but loses write, so no new entry can be made in it.
        locked = m_dir.filePath(QStringLiteral("Locked"));
        QVERIFY(QDir().mkpath(locked));
        m_workspace.Conf_Dir = locked;
        m_workspace.Set_Files();
        QVERIFY(test_support::writeAll(file(certificates), previous));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        standing = file(certificates);
    }

    TableEditor *window = editor(certificates);
    window->show();
    // Discards whatever showing the window produced, so only the OK click's messages are counted.
    m_prompts->takeShown();
    click(window, "Btn_OK");
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    // The error must begin with the not-saved text, the native path of the list and a line break,
    // followed by a reason that is not empty.
    const QString fileLine =
        m_texts[TextId::FileNotSaved] + QDir::toNativeSeparators(file(certificates)) + u'\n';
    QVERIFY2(shown.first().text.startsWith(fileLine) && shown.first().text.size() > fileLine.size(),
             qPrintable(shown.first().text));
    if (!locked.isEmpty())
        QCOMPARE(shown.first().text.sliced(fileLine.size()), u"Permission denied"_s);
    // A failed save must leave the editor open.
    QVERIFY(window->isVisible());
    // The pipe row expects bad_input::read's text for a path that is not a regular file, so the
    // pipe must still stand there.
    QCOMPARE(bad_input::read(standing), fault == u"named pipe" ? "(not a regular file)" : previous);
    if (fault == u"link outside")
        QCOMPARE(QFileInfo(file(certificates)).symLinkTarget(), standing);

    // Undoes the row's setup in the shared folder: write permission goes back on the locked folder
    // and on standing before they are removed, and the folder named like the list file is removed
    // for the file-is-a-folder row.
    window->hide();
    QFile::remove(file(certificates));
    if (!locked.isEmpty())
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(standing, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(standing);
    QDir().rmdir(m_dir.filePath(QFileInfo(file(certificates)).fileName()));
}

QTEST_MAIN(TestBadListFiles)
#include "test_bad_list_files.moc"
