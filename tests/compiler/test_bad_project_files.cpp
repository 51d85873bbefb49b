// The compile of three project files when one of them comes from the bad-input corpus, and bank files
// that cannot be written: no crash, a message naming the file and the reason, no bank file replaced
// by a failed build, and the project files never written.
#include "app/workspace.h"
#include "bad_input.h"
#include "common/file_read.h"
#include "common/safe_save.h"
#include "compiler/bank_build.h"
#include "compiler/bank_files.h"
#include "compiler/compiler.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "standin/handoff_check.h"
#include "support/failing_device.h"
#include "support/test_files.h"
#include "support/unprivileged_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using lang::TextId;

using namespace Qt::StringLiterals;

namespace {

// placeInput tests a name against these two before passing it to bad_input, so they select
// generated content; they also serve as data-row labels.
const QString kHuge = u"(one byte over the cap)"_s;
const QString kLong = u"(10 000-character values)"_s;
// Contents placed in the bank files before a build; comparing against them afterwards shows
// whether a failed build replaced the files.
const QByteArray kOldBank1 = "previous bank 1";
const QByteArray kOldBank2 = "previous bank 2";

// The values 0, 1 and 2 index the files[] and suffixes[] arrays in the data functions, so their
// order must match those arrays.
enum Which { ParGenFile, VariablesFile, CertificatesFile };

QString workedExample(const QString &name)
{
    return QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example/") + name;
}

} // namespace

// Each data row starts in a fresh temporary configuration folder that holds the worked example's
// three project files. Any one of them can then be replaced by bad input, or the bank targets can
// be made unwritable.
class TestBadProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void malformedFileStopsTheCompile_data();
    void malformedFileStopsTheCompile();
    void readableOddFileCompiles_data();
    void readableOddFileCompiles();
    void bankFilesThatCannotBeWritten_data();
    void bankFilesThatCannotBeWritten();
    void bankTargetThatIsNoRegularFile_data();
    void bankTargetThatIsNoRegularFile();
    void fullDiskNamesTheReason();
    void listBeyondTheDeviceIsRefused_data();
    void listBeyondTheDeviceIsRefused();

private:
    QString target(Which which) const;
    void placeInput(const QString &name, Which which);
    void placeOldBanks();

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
};

void TestBadProjectFiles::initTestCase()
{
    // Default texts are loaded once, because failureMessage and the TextId lookups read them in
    // every test.
    m_texts.Init_Default_Texts();
}

void TestBadProjectFiles::init()
{
    // init runs before every data row. Replacing the pointer deletes the previous row's folder and
    // its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The workspace is reset before Conf_Dir is set and Set_Files is called, so no file path from
    // the previous row remains.
    m_workspace = Workspace{};
    m_workspace.Conf_Dir = m_dir->path();
    m_workspace.Set_Files();
    // Starting from a valid project means only the file a row replaces can be at fault.
    for (const QString &name : {u"ParGen.xml"_s, u"IEC61850_Variables.xml"_s, u"TLS_Known_Cert.xml"_s})
        QVERIFY(QFile::copy(workedExample(name), m_dir->filePath(name)));
}

QString TestBadProjectFiles::target(Which which) const
{
    // CertificatesFile breaks out of the switch to the return below, and so would any value
    // outside the enum.
    switch (which) {
    case ParGenFile:
        return m_workspace.File_ParGen;
    case VariablesFile:
        return m_workspace.File_IEC61850_Variables;
    case CertificatesFile:
        break;
    }
    return m_workspace.File_TLS_Known_Cert;
}

void TestBadProjectFiles::placeInput(const QString &name, Which which)
{
    const QString file = target(which);
    // Special names such as pipes and links are checked first, then the two generated cases;
    // anything else is a file from the bad-input corpus.
    if (bad_input::isSpecial(name)) {
        QVERIFY(bad_input::placeSpecial(name, file));
    } else if (name == kHuge) {
        QVERIFY(bad_input::writeHugeXml(file, "Root"));
    } else if (name == kLong) {
        // The long value is escaped, so markup characters in it stay text and the file remains
        // well-formed.
        const QByteArray value = bad_input::longValue().toHtmlEscaped().toUtf8();
        // ParGen.xml gets three long elements. Both list files get the same single row with every
        // attribute set to the long value.
        const QByteArray content =
            which == ParGenFile
                ? "<Par_Gen><NTP_Server_URL>" + value + "</NTP_Server_URL><IEC61850_Server_Name_Of_Server>" +
                      value + "</IEC61850_Server_Name_Of_Server><TLS_Server_Key>" + value +
                      "</TLS_Server_Key></Par_Gen>"
                : "<List><row Enable=\"Y\" Name=\"" + value + "\" Certificate=\"" + value + "\" Mnemonic=\"" +
                      value + "\" Type=\"" + value + "\" Length=\"" + value + "\"/></List>";
        QVERIFY(test_support::writeAll(file, content));
    } else {
        QVERIFY(bad_input::place(name, file));
    }
}

void TestBadProjectFiles::placeOldBanks()
{
    // The bank paths lie under bin, so the folder must exist before the old banks are written.
    QVERIFY(QDir(m_workspace.Conf_Dir).mkpath(u"bin"_s));
    QVERIFY(test_support::writeAll(compiler::bank1Path(m_workspace.Conf_Dir), kOldBank1));
    QVERIFY(test_support::writeAll(compiler::bank2Path(m_workspace.Conf_Dir), kOldBank2));
}

void TestBadProjectFiles::malformedFileStopsTheCompile_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    const char *files[] = {"ParGen.xml", "IEC61850_Variables.xml", "TLS_Known_Cert.xml"};
    for (const int which : {ParGenFile, VariablesFile, CertificatesFile}) {
        // Every malformed-XML corpus entry is tried in each of the three files; the row label
        // joins the file name and the entry name.
        for (const char *name : bad_input::kMalformedXml)
            QTest::addRow("%s %s", files[which], name) << which << QString::fromLatin1(name);
        // Three more inputs per file: a named pipe, a link to /dev/zero and a file one byte over
        // the size cap.
        for (const QString &name : {bad_input::kNamedPipe, bad_input::kLinkToDevZero, kHuge})
            QTest::addRow("%s %s", files[which], qPrintable(name)) << which << name;
    }
}

void TestBadProjectFiles::malformedFileStopsTheCompile()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    placeInput(name, Which(which));
    placeOldBanks();
    const QString file = target(Which(which));
    // The input's bytes are kept so the test can show the compile never wrote the project file.
    const QByteArray before = bad_input::read(file);

    const compiler::BuildReport report = compiler::Build_Bank_Files(m_workspace, u'.');
    QCOMPARE(report.failure, compiler::BuildReport::Failure::MalformedFile);
    QCOMPARE(report.file, file);
    QVERIFY(!report.reason.isEmpty());
    const QString message = compiler::failureMessage(report, m_texts);
    // The message must end with the file's native path, a newline and the reason.
    QVERIFY2(message.endsWith(QDir::toNativeSeparators(file) + u'\n' + report.reason), qPrintable(message));
    // The message is longer than path, newline and reason together, so some text comes before
    // them.
    QVERIFY(message.size() > QDir::toNativeSeparators(file).size() + 1 + report.reason.size());

    // A failed compile leaves both previous banks byte for byte as they were.
    QCOMPARE(bad_input::read(compiler::bank1Path(m_workspace.Conf_Dir)), kOldBank1);
    QCOMPARE(bad_input::read(compiler::bank2Path(m_workspace.Conf_Dir)), kOldBank2);
    QCOMPARE(bad_input::read(file), before);
}

void TestBadProjectFiles::readableOddFileCompiles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    QTest::newRow("ParGen.xml special characters") << int(ParGenFile) << "markup_characters_pargen.xml";
    QTest::newRow("ParGen.xml 10 000 characters") << int(ParGenFile) << kLong;
    QTest::newRow("variables special characters") << int(VariablesFile) << "markup_characters_variables.xml";
    QTest::newRow("variables rows without attributes")
        << int(VariablesFile) << "rows_without_attributes_variables.xml";
    QTest::newRow("variables 10 000 characters") << int(VariablesFile) << kLong;
    QTest::newRow("certificates special characters")
        << int(CertificatesFile) << "markup_characters_certificates.xml";
    QTest::newRow("certificates rows without attributes")
        << int(CertificatesFile) << "rows_without_attributes_certificates.xml";
    QTest::newRow("certificates 10 000 characters") << int(CertificatesFile) << kLong;
    const char *files[] = {"ParGen.xml", "IEC61850_Variables.xml", "TLS_Known_Cert.xml"};
    const char *suffixes[] = {"_pargen.xml", "_variables.xml", "_certificates.xml"};
    for (const int which : {ParGenFile, VariablesFile, CertificatesFile}) {
        // What editors and tools put before the root is skipped; the values reach the banks (below).
        for (const char *before : {"declaration", "comment", "pi", "doctype"})
            QTest::addRow("%s %s first", files[which], before)
                << which << QString::fromLatin1(before) + u"_first"_s + QString::fromLatin1(suffixes[which]);
        for (const char *name : bad_input::kLenientXml)
            QTest::addRow("%s %s", files[which], name) << which << QString::fromLatin1(name);
    }
}

void TestBadProjectFiles::readableOddFileCompiles()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    placeInput(name, Which(which));
    const QString file = target(Which(which));
    const QByteArray before = bad_input::read(file);

    const compiler::BuildReport report = compiler::Build_Bank_Files(m_workspace, u'.');
    // Long values may not fit bank 2; then it says how large it would be and writes nothing. A value
    // the device would get cut or unchecked (a server name longer than its field, a row the validation
    // fails) refuses the compile with its reason and writes nothing either.
    const bool tooLarge = report.failure == compiler::BuildReport::Failure::BankTooLarge;
    const bool refused = report.failure == compiler::BuildReport::Failure::Refused;
    QVERIFY2(report.ok() || tooLarge || refused, qPrintable(compiler::failureMessage(report, m_texts)));
    if (report.ok()) {
        const QByteArray bank1 = bad_input::read(compiler::bank1Path(m_workspace.Conf_Dir));
        // A successful bank 1 is always 2048 bytes, and its checksum must be valid.
        QCOMPARE(bank1.size(), 2048);
        QVERIFY(standin::parameterBankChecksumValid(bank1));
        // The bank 2 written to disk must be as long as the size the report gives.
        QCOMPARE(bad_input::read(compiler::bank2Path(m_workspace.Conf_Dir)).size(), report.bank2Size);
    } else {
        // A too-large result still reports the size bank 2 would have had.
        QVERIFY(!tooLarge || report.bank2Size > 0);
        QVERIFY(
            !refused ||
            compiler::failureMessage(report, m_texts).contains(m_texts[TextId::ConfigurationNotCompiled]));
        // No old banks were placed in this test, so a missing bank1.bin shows that nothing was
        // written.
        QVERIFY(!QFileInfo::exists(compiler::bank1Path(m_workspace.Conf_Dir)));
    }
    QCOMPARE(bad_input::read(file), before);
}

void TestBadProjectFiles::bankFilesThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("failingName"); // the file or folder the message names
    // Even as root, as CI runs: a file without any write bit is refused by the safe save, and a regular file
    // standing where the bin folder should be cannot hold the banks. A folder without write permission stops
    // only other users, so as root that row runs in a child process as the user nobody.
    QTest::newRow("bin is a file") << "bin is a file"
                                   << "bin";
    QTest::newRow("read-only bank1.bin") << "read-only bank1.bin"
                                         << "bin/bank1.bin";
    QTest::newRow("read-only bank2.bin") << "read-only bank2.bin"
                                         << "bin/bank2.bin";
    QTest::newRow("bank2.bin is a folder") << "bank2.bin is a folder"
                                           << "bin/bank2.bin";
    QTest::newRow("read-only bin folder") << "read-only bin folder"
                                          << "bin/bank1.bin";
}

void TestBadProjectFiles::bankFilesThatCannotBeWritten()
{
    QFETCH(QString, fault);
    QFETCH(QString, failingName);
    if (fault == u"read-only bin folder" && test_support::ranAsUnprivilegedChild())
        return;
    const QDir conf(m_workspace.Conf_Dir);
    const QString bin = conf.filePath(u"bin"_s);
    QString bank1 = compiler::bank1Path(m_workspace.Conf_Dir);
    QString bank2 = compiler::bank2Path(m_workspace.Conf_Dir);
    // A regular file named bin holds the old bank 1 content. bank1 is pointed at it for the final
    // check, and bank2 is cleared because no bank 2 file exists.
    if (fault == u"bin is a file") {
        QVERIFY(test_support::writeAll(bin, kOldBank1));
        bank1 = bin;
        bank2.clear();
    } else {
        placeOldBanks();
        if (fault == u"read-only bank1.bin") {
            // Owner read only, with no write bit at all.
            QVERIFY(QFile::setPermissions(bank1, QFile::ReadOwner));
        } else if (fault == u"read-only bank2.bin") {
            QVERIFY(QFile::setPermissions(bank2, QFile::ReadOwner));
        } else if (fault == u"bank2.bin is a folder") {
            // bank2.bin becomes a folder that is not empty, so it cannot be replaced by a file;
            // clearing bank2 skips its content check.
            QVERIFY(QFile::remove(bank2));
            QVERIFY(QDir().mkpath(bank2 + u"/inside"_s));
            bank2.clear();
        } else {
            // The bin folder keeps read and search permission but loses write, so files can be
            // read there but not created.
            QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner));
        }
    }

    const compiler::BuildReport report = compiler::Build_Bank_Files(m_workspace, u'.');
    // Permissions are restored before any check, because a failing QCOMPARE returns at once and
    // the temporary folder must still be removable.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(report.failure, compiler::BuildReport::Failure::WriteFailed);
    QCOMPARE(report.file, conf.filePath(failingName));
    QVERIFY(!report.reason.isEmpty());
    if (fault == u"read-only bin folder")
        QCOMPARE(report.reason, u"Permission denied"_s);
    const QString message = compiler::failureMessage(report, m_texts);
    QVERIFY2(message.endsWith(QDir::toNativeSeparators(report.file) + u'\n' + report.reason),
             qPrintable(message));
    // Neither bank changed: the device never gets two banks from different compiles.
    QCOMPARE(bad_input::read(bank1), kOldBank1);
    // An empty bank2 marks the rows where no bank 2 file was left to compare.
    if (!bank2.isEmpty())
        QCOMPARE(bad_input::read(bank2), kOldBank2);
}

void TestBadProjectFiles::bankTargetThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    // Four kinds of target per bank make eight rows; "said" is the text the failure reason must
    // contain.
    for (const char *bank : {"bank1.bin", "bank2.bin"}) {
        QTest::addRow("%s links to a file outside", bank) << bank << "link outside"
                                                          << "symbolic link";
        QTest::addRow("%s links to a file inside", bank) << bank << "link inside"
                                                         << "symbolic link";
        QTest::addRow("%s links to /dev/full", bank) << bank << "link device"
                                                     << "symbolic link";
        QTest::addRow("%s is a named pipe", bank) << bank << "fifo"
                                                  << "named pipe";
    }
}

void TestBadProjectFiles::bankTargetThatIsNoRegularFile()
{
    QFETCH(QString, bank);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    placeOldBanks();
    QTemporaryDir outside;
    // A file outside the configuration folder with known content; the "link outside" row points a
    // bank at it.
    const QString victim = outside.filePath(u".profile"_s);
    QVERIFY(test_support::writeAll(victim, "the user's profile"));
    const QString path = m_dir->filePath(u"bin/"_s + bank);
    if (kind == u"link outside")
        QVERIFY(bad_input::makeLink(victim, path));
    else if (kind == u"link inside")
        QVERIFY(bad_input::makeLink(m_workspace.File_ParGen, path));
    else if (kind == u"link device")
        QVERIFY(bad_input::makeLink(u"/dev/full"_s, path));
    else
        QVERIFY(bad_input::makeFifo(path));
    // Both trees are recorded before the build, so any change, including one through a link, shows
    // up in the comparison.
    const auto before = bad_input::snapshot(m_dir->path());
    const auto outsideBefore = bad_input::snapshot(outside.path());

    const compiler::BuildReport report = compiler::Build_Bank_Files(m_workspace, u'.');
    QCOMPARE(report.failure, compiler::BuildReport::Failure::WriteFailed);
    QCOMPARE(report.file, path);
    // The reason must name the kind of target it found, a symbolic link or a named pipe.
    QVERIFY2(report.reason.contains(said), qPrintable(report.reason));
    QVERIFY(compiler::failureMessage(report, m_texts).contains(QDir::toNativeSeparators(path)));
    // Neither bank, nor what a link points at, nor anything else changed.
    QCOMPARE(bad_input::snapshot(m_dir->path()), before);
    QCOMPARE(bad_input::snapshot(outside.path()), outsideBefore);
    QVERIFY(!QFileInfo(u"/dev/full"_s).isFile());
}

void TestBadProjectFiles::fullDiskNamesTheReason()
{
    placeOldBanks();
    const auto before = bad_input::snapshot(m_dir->path());
    // The build gets a test device that fails with ENOSPC's system text as its reason.
    const compiler::BuildReport report = compiler::Build_Bank_Files(
        m_workspace, u'.', test_support::failingDevice(100, common::systemReason(ENOSPC)));
    QCOMPARE(report.failure, compiler::BuildReport::Failure::WriteFailed);
    // The message must end with that reason on its own final line.
    QVERIFY2(compiler::failureMessage(report, m_texts).endsWith(u"\nNo space left on device"_s),
             qPrintable(compiler::failureMessage(report, m_texts)));
    // The folder is unchanged, so the partial write left no trace.
    QCOMPARE(bad_input::snapshot(m_dir->path()), before);
}

void TestBadProjectFiles::listBeyondTheDeviceIsRefused_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("refused");
    // The first row of each list type is at its limit and compiles; the rows after it go beyond
    // the limit and are refused.
    QTest::newRow("50 variables") << int(VariablesFile) << 50 << false;
    QTest::newRow("51 variables") << int(VariablesFile) << 51 << true;
    QTest::newRow("70 variables, row 61 out of range") << int(VariablesFile) << 70 << true;
    QTest::newRow("10 certificates") << int(CertificatesFile) << 10 << false;
    QTest::newRow("11 certificates") << int(CertificatesFile) << 11 << true;
    QTest::newRow("15 certificates") << int(CertificatesFile) << 15 << true;
}

void TestBadProjectFiles::listBeyondTheDeviceIsRefused()
{
    QFETCH(int, which);
    QFETCH(int, rows);
    QFETCH(bool, refused);
    const QString file = target(Which(which));
    // The list file is replaced by a generated list of the given number of rows.
    QVERIFY(test_support::writeAll(file, bad_input::listOfRows(which == VariablesFile, rows)));
    placeOldBanks();
    const auto before = bad_input::snapshot(m_dir->path());

    const compiler::BuildReport report = compiler::Build_Bank_Files(m_workspace, u'.');
    if (!refused) {
        QVERIFY2(report.ok(), qPrintable(compiler::failureMessage(report, m_texts)));
        // A list within the limit only needs to compile.
        return;
    }
    QCOMPARE(report.failure, compiler::BuildReport::Failure::TooManyRows);
    QCOMPARE(report.file, file);
    // The message is exact: the TooManyRows text, the row count, a newline and the native path.
    // For 51 rows it reads the text, then "51", then the path on the next line.
    QCOMPARE(compiler::failureMessage(report, m_texts), m_texts[lang::TextId::TooManyRows] +
                                                            QString::number(rows) + u'\n' +
                                                            QDir::toNativeSeparators(file));
    // The text itself states both limits, 50 variables and 10 TLS certificates.
    QVERIFY(m_texts[lang::TextId::TooManyRows].contains(u"at most 50"_s) &&
            m_texts[lang::TextId::TooManyRows].contains(u"10 TLS"_s));
    // A refused list changes nothing in the configuration folder.
    QCOMPARE(bad_input::snapshot(m_dir->path()), before);
}

QTEST_GUILESS_MAIN(TestBadProjectFiles)
#include "test_bad_project_files.moc"
