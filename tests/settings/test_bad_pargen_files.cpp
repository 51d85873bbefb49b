// ParGen.xml from the bad-input corpus, read by loadParGen and opened by the communication settings
// window, and the window's save into places that cannot be written: no crash, a message naming the
// file and the reason, and the file on disk unchanged unless OK saved it.
#include "app/workspace.h"
#include "bad_input.h"
#include "expected_reason.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/device_reading.h"
#include "settings/pargen_file.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "support/failing_device.h"
#include "support/test_files.h"
#include "support/unprivileged_run.h"
#include "ui/pargen_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using lang::TextId;

using namespace settings;

namespace {

// Corpus names standing for inputs generated at test time.
const QString kHuge = QStringLiteral("(one byte over the cap)");
// kHuge and kLong are not corpus file names. placeInput recognizes them and generates the matching
// file at test time.
const QString kLong = QStringLiteral("(10 000-character values)");

} // namespace

// The fixture is inherited privately. It supplies m_dir, m_workspace, m_window, m_prompts and
// m_texts, along with makeWindow and dropWindow.
class TestBadParGenFiles : public QObject, private ParGenFixture
{
    Q_OBJECT

private slots:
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
    void placeInput(const QString &name);
    QLineEdit *edit(Param param) const
    {
        // Finds the line edit by the object name stored in parameterInfo(param).control. findChild
        // gives a null pointer when no child has that name.
        return m_window->findChild<QLineEdit *>(QString::fromLatin1(parameterInfo(param).control));
    }
};

void TestBadParGenFiles::init()
{
    // Each row starts from a folder without ParGen.xml and a freshly built window, so nothing is
    // carried over from the row before.
    QFile::remove(m_dir.filePath(QStringLiteral("ParGen.xml")));
    makeWindow();
}

void TestBadParGenFiles::cleanup()
{
    dropWindow();
}

void TestBadParGenFiles::placeInput(const QString &name)
{
    const QString &file = m_workspace.File_ParGen;
    // Special corpus names are checked first, then the two generated inputs. Any other name is
    // copied from the corpus.
    if (bad_input::isSpecial(name)) {
        QVERIFY(bad_input::placeSpecial(name, file));
    } else if (name == kHuge) {
        QVERIFY(bad_input::writeHugeXml(file, "Par_Gen"));
    } else if (name == kLong) {
        pugi::xml_document doc;
        // The long-values file starts from the missing-file defaults and puts longValue() into
        // three text parameters. It is then written by saveParGen, so the file is well-formed and
        // only the lengths are unusual.
        ParameterValues values = defaultParameters(DefaultsFor::MissingFile);
        values[IEC61850_Server_Name_Of_Server] = bad_input::longValue();
        values[NTP_Server_URL] = bad_input::longValue();
        values[TLS_Server_Key] = bad_input::longValue();
        QString error;
        QVERIFY2(succeeded(saveParGen(file, values), error), qPrintable(error));
    } else {
        QVERIFY(bad_input::place(name, file));
    }
}

void TestBadParGenFiles::malformedFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    bad_input::addMalformedXmlRows();
    bad_input::addSpecialFileRows();
    QTest::newRow("one byte over the cap") << kHuge;
}

void TestBadParGenFiles::malformedFileIsRefused()
{
    QFETCH(QString, name);
    placeInput(name);
    // The bytes are taken before anything reads the file, so the last compare proves that refusing
    // the file never rewrote it.
    const QByteArray before = bad_input::read(m_workspace.File_ParGen);

    const ParGenLoad load = loadParGen(m_workspace.File_ParGen);
    QCOMPARE(load.status, ParGenLoad::Status::Unreadable);
    QVERIFY(!load.error.isEmpty());

    // loadForShowing refuses the file and must show exactly one prompt, of the error kind.
    QVERIFY(!m_window->loadForShowing());
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    // The expected message is the not-readable text, the native path and a newline, followed by
    // the very reason that loadParGen gave. The window and the loader must therefore report the
    // same cause.
    const QString fileLine =
        m_texts[TextId::ParGenFileNotReadable] + QDir::toNativeSeparators(m_workspace.File_ParGen) + u'\n';
    QVERIFY2(shown.first().text == fileLine + load.error, qPrintable(shown.first().text));
    QCOMPARE(bad_input::read(m_workspace.File_ParGen), before);
}

void TestBadParGenFiles::readableOddFileOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nameOfServer"); // as the window shows it
    // Rows from kLenientXml expect the value the loader gives for a missing key. These files load,
    // but no server name is read from them.
    const QString byDefault = defaultParameters(DefaultsFor::MissingKey)[IEC61850_Server_Name_Of_Server];
    // What editors and tools put before the root is skipped: the values are read.
    for (const char *before : {"declaration", "comment", "pi", "doctype"})
        QTest::addRow("%s first", before)
            << QString::fromLatin1(before) + QStringLiteral("_first_pargen.xml") << QStringLiteral("Plant");
    // The window must show the decoded characters, not the escapes stored in the file.
    QTest::newRow("XML special characters")
        << "markup_characters_pargen.xml" << QStringLiteral("<a> & \"b\" 'c' <<");
    QTest::newRow("10 000 characters") << kLong << bad_input::longValue();
    for (const char *name : bad_input::kLenientXml)
        QTest::newRow(name) << QString::fromLatin1(name) << byDefault;
}

void TestBadParGenFiles::readableOddFileOpens()
{
    QFETCH(QString, name);
    QFETCH(QString, nameOfServer);
    placeInput(name);
    const QByteArray before = bad_input::read(m_workspace.File_ParGen);

    // The file must load both directly and through the window. Cancel then hides the window with
    // no prompt and leaves the bytes on disk unchanged.
    QCOMPARE(loadParGen(m_workspace.File_ParGen).status, ParGenLoad::Status::Loaded);
    QVERIFY(m_window->loadForShowing());
    m_window->show();
    QCOMPARE(edit(IEC61850_Server_Name_Of_Server)->text(), nameOfServer);
    m_window->Btn_CancelClick();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_prompts->takeShown().size(), 0);
    QCOMPARE(bad_input::read(m_workspace.File_ParGen), before);
}

void TestBadParGenFiles::confirmedSaveKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("XML special characters") << "markup_characters_pargen.xml";
    QTest::newRow("10 000 characters") << kLong;
}

void TestBadParGenFiles::confirmedSaveKeepsEveryCharacter()
{
    QFETCH(QString, name);
    placeInput(name);
    const ParameterValues loaded = loadParGen(m_workspace.File_ParGen).values;
    QVERIFY(m_window->loadForShowing());
    m_window->show();
    edit(NTP_Poll_Time)->setText(QStringLiteral("60")); // the only value rule the loaded values break
    // A text longer than the device's field is named by OK, never cut: the user shortens it.
    ParameterValues expected = loaded;
    // For each device text field whose loaded value fails deviceTextFailure, OK is pressed once.
    // It must refuse with one message that names the field's key and leave the window open. The
    // test then cuts the value to field.limit, as a user would. Fields that pass are skipped.
    for (const DeviceTextField &field : deviceTextFields()) {
        if (!deviceTextFailure(field.param, loaded[field.param]))
            continue;
        m_window->Btn_OKClick();
        const QList<AnsweringPrompts::Shown> refused = m_prompts->takeShown();
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().text.contains(QLatin1String(parameterInfo(field.param).key)),
                 qPrintable(refused.first().text));
        QVERIFY(m_window->isVisible());
        // expected records the shortened text, so the saved file is checked against what was typed
        // and not against what was loaded.
        expected[field.param] = loaded[field.param].left(field.limit);
        edit(field.param)->setText(expected[field.param]);
    }
    // With every field now within its limit, OK must save with no prompt and close the dialog as
    // Accepted.
    m_window->Btn_OKClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QVERIFY2(shown.isEmpty(), shown.isEmpty() ? "" : qPrintable(shown.first().text));
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    const ParGenLoad saved = loadParGen(m_workspace.File_ParGen);
    QCOMPARE(saved.status, ParGenLoad::Status::Loaded);
    QCOMPARE(saved.values[IEC61850_Server_Name_Of_Server], expected[IEC61850_Server_Name_Of_Server]);
    QCOMPARE(saved.values[NTP_Server_URL], expected[NTP_Server_URL]);
    // The key is compared with the loaded value, so the row fails if the window changed or
    // shortened the key on the way to disk.
    QCOMPARE(saved.values[TLS_Server_Key], loaded[TLS_Server_Key]);
}

void TestBadParGenFiles::saveThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    // Even as root, as CI runs: a file without any write bit is refused by the safe save, and a regular file
    // standing where the project folder should be cannot hold ParGen.xml. A folder without write permission
    // stops only other users, so as root that row runs in a child process as the user nobody.
    QTest::newRow("read-only ParGen.xml") << "read-only file";
    QTest::newRow("project folder is a file") << "folder is a file";
    QTest::newRow("ParGen.xml is a folder") << "file is a folder";
    QTest::newRow("read-only project folder") << "read-only folder";
    QTest::newRow("disk full while writing") << "device full";
    QTest::newRow("ParGen.xml links to a file outside") << "link outside";
    QTest::newRow("ParGen.xml is a named pipe") << "named pipe";
}

void TestBadParGenFiles::saveThatCannotBeWritten()
{
    QFETCH(QString, fault);
    // The test returns early when ranAsUnprivilegedChild reports true for the read-only folder
    // row. The rest of the body runs only in the other case.
    if (fault == u"read-only folder" && test_support::ranAsUnprivilegedChild())
        return;
    // The window opens on a project without ParGen.xml; the fault arises while it is open.
    m_window->show();
    // A poll time that passes its rule lets the save get past the value checks, so any failure
    // comes from the writing itself.
    edit(NTP_Poll_Time)->setText(QStringLiteral("60"));
    const QByteArray previous = "<Par_Gen><NTP_Poll_Time>42</NTP_Poll_Time></Par_Gen>";
    QString standing; // what stands where the save goes and must stay as it was
    if (fault == u"read-only file") {
        QVERIFY(test_support::writeAll(m_workspace.File_ParGen, previous));
        // Only read bits are left for owner and group, so the file has no write bit at all.
        QVERIFY(QFile::setPermissions(m_workspace.File_ParGen, QFile::ReadOwner | QFile::ReadGroup));
        standing = m_workspace.File_ParGen;
    } else if (fault == u"folder is a file") {
        standing = m_dir.filePath(QStringLiteral("Project"));
        QVERIFY(test_support::writeAll(standing, previous));
        // Conf_Dir now names a regular file, and Set_Files derives File_ParGen beneath it. The
        // save path therefore runs through a file.
        m_workspace.Conf_Dir = standing;
        m_workspace.Set_Files();
    } else if (fault == u"file is a folder") {
        QVERIFY(QDir().mkdir(m_workspace.File_ParGen));
        QVERIFY(test_support::writeAll(m_workspace.File_ParGen + QStringLiteral("/inside"), previous));
        // ParGen.xml is made a folder with a file inside. That inner file is what must stay
        // untouched.
        standing = m_workspace.File_ParGen + QStringLiteral("/inside");
    } else if (fault == u"device full") {
        QVERIFY(test_support::writeAll(m_workspace.File_ParGen, previous));
        // Saves now go to a device that fails with the given reason. The earlier content stays on
        // disk and must still be there afterwards.
        m_window->setSaveDevice(test_support::failingDevice(8, QStringLiteral("No space left on device")));
        standing = m_workspace.File_ParGen;
    } else if (fault == u"link outside") {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Outside"))));
        standing = m_dir.filePath(QStringLiteral("Outside/victim"));
        QVERIFY(test_support::writeAll(standing, previous));
        // ParGen.xml becomes a link to a file outside the project. A save through the link would
        // overwrite that outside file.
        QVERIFY(bad_input::makeLink(standing, m_workspace.File_ParGen));
    } else if (fault == u"named pipe") {
        QVERIFY(bad_input::makeFifo(m_workspace.File_ParGen));
        standing = m_workspace.File_ParGen;
    } else {
        // This is the read-only folder row. The file is written first, and write permission is
        // taken from its folder afterwards, leaving only read and execute for the owner.
        const QString folder = m_dir.filePath(QStringLiteral("Locked"));
        QVERIFY(QDir().mkdir(folder));
        m_workspace.Conf_Dir = folder;
        m_workspace.Set_Files();
        QVERIFY(test_support::writeAll(m_workspace.File_ParGen, previous));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        standing = m_workspace.File_ParGen;
    }

    m_window->Btn_OKClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    const QString fileLine =
        m_texts[TextId::ParGenFileNotSaved] + QDir::toNativeSeparators(m_workspace.File_ParGen) + u'\n';
    // The message must start with the not-saved text, the native path and a newline, and carry
    // some reason after that. The reason text itself is checked only for the read-only folder row.
    QVERIFY2(shown.first().text.startsWith(fileLine) && shown.first().text.size() > fileLine.size(),
             qPrintable(shown.first().text));
    if (fault == u"read-only folder")
        QCOMPARE(shown.first().text.sliced(fileLine.size()), QStringLiteral("Permission denied"));
    // A failed save keeps the window open, so the user can try again.
    QVERIFY(m_window->isVisible());
    // For the named pipe, bad_input::read gives "(not a regular file)" in place of content. Every
    // other row must find the earlier bytes still there.
    QCOMPARE(bad_input::read(standing), fault == u"named pipe" ? "(not a regular file)" : previous);
    if (fault == u"link outside")
        QCOMPARE(QFileInfo(m_workspace.File_ParGen).symLinkTarget(), standing);

    m_window->hide();
    QFile::remove(m_workspace.File_ParGen);
    // The cleanup restores write permission on the folder and on the standing file, then removes
    // them. Failures are ignored for rows where a path does not exist. The last rmdir removes the
    // ParGen.xml folder once its inner file is gone.
    QFile::setPermissions(m_workspace.Conf_Dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(standing, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(standing);
    QDir().rmdir(m_dir.filePath(QStringLiteral("ParGen.xml")));
}

QTEST_MAIN(TestBadParGenFiles)
#include "test_bad_pargen_files.moc"
