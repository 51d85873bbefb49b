// Morvex.xml and the language file from the bad-input corpus at start-up, and Morvex.xml written into a
// program folder that cannot take it: no crash, every value at its default where the file cannot be
// read, a message naming the file and the reason, and the previous file intact.
#include "app/settings_file.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "bad_input.h"
#include "lang/text_ids.h"
#include "support/answering_prompts.h"
#include "support/failing_device.h"
#include "support/test_files.h"
#include "support/unprivileged_run.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using lang::TextId;

using namespace Qt::StringLiterals;

namespace {

const QString kHuge = u"(one byte over the cap)"_s;
const QString kLong = u"(10 000-character values)"_s;

} // namespace

class TestBadSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fullFileIsReadCompletely();
    void malformedSettingsTakeTheDefaults_data();
    void malformedSettingsTakeTheDefaults();
    void readableOddSettings_data();
    void readableOddSettings();
    void startupNamesTheUnreadableFiles();
    void settingsThatCannotBeWritten_data();
    void settingsThatCannotBeWritten();

private:
    QString morvex() const { return m_dir->filePath(u"Morvex.xml"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AnsweringPrompts> m_prompts;
};

void TestBadSettingsFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<AnsweringPrompts>();
}

// The well-formed file the odd ones are measured against (and the seed of the Morvex.xml fuzz target).
void TestBadSettingsFiles::fullFileIsReadCompletely()
{
    QVERIFY(QFile::copy(QStringLiteral(CX_TEST_DATA_DIR "/app/Morvex.xml"), morvex()));
    Workspace workspace;
    workspace.setProgramDir(m_dir->path());
    QVERIFY(settings_file::read(workspace).unreadableReason.isEmpty());
    QCOMPARE(workspace.Conf_Name, u"Plant A"_s);
    QCOMPARE(workspace.Last_IP_Address, u"192.168.2.205"_s);
    QCOMPARE(workspace.Language_Name, u"Italiano"_s);
    QVERIFY(workspace.enable_internet);
    QVERIFY(!workspace.enable_update);
    QVERIFY(workspace.enable_jump_field_tables);
    QVERIFY(!workspace.Double_Click_Auto_Size);
}

void TestBadSettingsFiles::malformedSettingsTakeTheDefaults_data()
{
    QTest::addColumn<QString>("name");
    bad_input::addMalformedXmlRows();
    bad_input::addSpecialFileRows();
    QTest::newRow("one byte over the cap") << kHuge;
}

void TestBadSettingsFiles::malformedSettingsTakeTheDefaults()
{
    QFETCH(QString, name);
    if (bad_input::isSpecial(name))
        QVERIFY(bad_input::placeSpecial(name, morvex()));
    else if (name == kHuge)
        QVERIFY(bad_input::writeHugeXml(morvex(), "Conf_Settings"));
    else
        QVERIFY(bad_input::place(name, morvex()));
    const QByteArray before = bad_input::read(morvex());
    Workspace workspace;
    workspace.setProgramDir(m_dir->path());
    workspace.Language_Name = u"Deutsch"_s;
    workspace.enable_update = true;

    const settings_file::ReadResult result = settings_file::read(workspace);
    QVERIFY(!result.unreadableReason.isEmpty());
    QCOMPARE(workspace.Language_Name, program::kDefaultLanguage);
    QCOMPARE(workspace.Last_IP_Address, program::kDefaultIpAddress);
    QVERIFY(workspace.Conf_Name.isEmpty());
    QVERIFY(!workspace.enable_update);
    // Only a regular file is moved aside, whole and whatever its size; a pipe or device is never read.
    const bool special = bad_input::isSpecial(name);
    QCOMPARE(QFileInfo::exists(morvex()), special);
    QCOMPARE(bad_input::read(morvex() + u".bad"_s), special ? QByteArray() : before);
}

void TestBadSettingsFiles::readableOddSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("confName");
    QTest::addColumn<QString>("language");
    // What editors and tools put before the root is skipped: the values are read.
    for (const char *before : {"declaration", "comment", "pi", "doctype"})
        QTest::addRow("%s first", before)
            << QString::fromLatin1(before) + u"_first_morvex.xml"_s << "" << u"Deutsch"_s;
    QTest::newRow("XML special characters")
        << "markup_characters_morvex.xml" << u"<a> & \"b\" 'c' <<"_s << program::kDefaultLanguage;
    QTest::newRow("10 000 characters") << kLong << bad_input::longValue() << bad_input::longValue();
    for (const char *name : bad_input::kLenientXml)
        QTest::newRow(name) << QString::fromLatin1(name) << "" << program::kDefaultLanguage;
}

void TestBadSettingsFiles::readableOddSettings()
{
    QFETCH(QString, name);
    QFETCH(QString, confName);
    QFETCH(QString, language);
    Workspace workspace;
    workspace.setProgramDir(m_dir->path());
    if (name == kHuge) {
        QVERIFY(bad_input::writeHugeXml(morvex(), "Conf_Settings"));
    } else if (name == kLong) {
        workspace.Conf_Name = bad_input::longValue();
        workspace.Language_Name = bad_input::longValue();
        const common::Expected<void> saved = settings_file::Save_Setting(workspace);
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
    } else {
        QVERIFY(bad_input::place(name, morvex()));
    }
    const QByteArray before = bad_input::read(morvex());

    const settings_file::ReadResult result = settings_file::read(workspace);
    QVERIFY2(result.unreadableReason.isEmpty(), qPrintable(result.unreadableReason));
    QCOMPARE(workspace.Conf_Name, confName);
    QCOMPARE(workspace.Language_Name, language);
    QCOMPARE(bad_input::read(morvex()), before);
    QVERIFY(!QFileInfo::exists(morvex() + u".bad"_s));
}

void TestBadSettingsFiles::startupNamesTheUnreadableFiles()
{
    // A truncated Morvex.xml, and a language that names a folder where its file should be.
    const QByteArray truncated = "<Conf_Settings><lastlang><language>Deutsch</language></lastlang>";
    QVERIFY(test_support::writeAll(morvex(), truncated));
    ConfiguratorApp first(m_dir->path(), *m_prompts);
    first.reportStartupProblems();
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Warning);
    const QString settingsLine =
        first.texts()[TextId::SettingsFileNotValid] + QDir::toNativeSeparators(morvex()) + u'\n';
    QVERIFY2(shown.first().text.startsWith(settingsLine) && shown.first().text.size() > settingsLine.size(),
             qPrintable(shown.first().text));
    // Moved aside whole, so the next save cannot replace what the user may still want.
    QVERIFY(!QFileInfo::exists(morvex()));
    QCOMPARE(bad_input::read(morvex() + u".bad"_s), truncated);

    QVERIFY(test_support::writeAll(
        morvex(), "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>"));
    const QString language = m_dir->filePath(u"LANGUAGE/Deutsch.lng"_s);
    QVERIFY(QDir().mkpath(language));
    ConfiguratorApp second(m_dir->path(), *m_prompts);
    second.reportStartupProblems();
    shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Warning);
    const QString languageLine =
        second.texts()[TextId::LanguageFileNotReadable] + QDir::toNativeSeparators(language) + u'\n';
    QVERIFY2(shown.first().text.startsWith(languageLine) && shown.first().text.size() > languageLine.size(),
             qPrintable(shown.first().text));
    QCOMPARE(second.texts()[TextId::Begin], u"Begin"_s);
}

void TestBadSettingsFiles::settingsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    // Even as root, as CI runs: a file without any write bit is refused by the safe save, and a regular file
    // standing where the program folder should be cannot hold Morvex.xml. A folder without write permission
    // stops only other users, so as root that row runs in a child process as the user nobody.
    QTest::newRow("read-only Morvex.xml") << "read-only file";
    QTest::newRow("program folder is a file") << "folder is a file";
    QTest::newRow("Morvex.xml is a folder") << "file is a folder";
    QTest::newRow("read-only program folder") << "read-only folder";
    QTest::newRow("disk full while writing") << "device full";
    QTest::newRow("Morvex.xml links to a file outside") << "link outside";
    QTest::newRow("Morvex.xml is a named pipe") << "named pipe";
}

void TestBadSettingsFiles::settingsThatCannotBeWritten()
{
    QFETCH(QString, fault);
    if (fault == u"read-only folder" && test_support::ranAsUnprivilegedChild())
        return;
    const QByteArray previous =
        "<Conf_Settings><lastipadd><ipaddress>10.0.0.1</ipaddress></lastipadd></Conf_Settings>";
    QVERIFY(test_support::writeAll(morvex(), previous));
    auto app = std::make_unique<ConfiguratorApp>(m_dir->path(), *m_prompts);
    QCOMPARE(app->workspace().Last_IP_Address, u"10.0.0.1"_s);
    app->workspace().Last_IP_Address = u"10.0.0.2"_s;
    QString standing = morvex(); // what stands where the save goes and must stay as it was
    if (fault == u"read-only file") {
        QVERIFY(QFile::setPermissions(morvex(), QFile::ReadOwner));
    } else if (fault == u"folder is a file") {
        standing = m_dir->filePath(u"program"_s);
        QVERIFY(test_support::writeAll(standing, previous));
        app->workspace().Program_Dir = standing;
    } else if (fault == u"file is a folder") {
        QVERIFY(QFile::remove(morvex()));
        QVERIFY(QDir().mkpath(morvex()));
        standing = morvex() + u"/inside"_s;
        QVERIFY(test_support::writeAll(standing, previous));
    } else if (fault == u"device full") {
        app->mainWindow().setSaveDevice(
            test_support::failingDevice(8, QStringLiteral("No space left on device")));
    } else if (fault == u"link outside") {
        QVERIFY(QDir().mkpath(m_dir->filePath(u"Outside"_s)));
        standing = m_dir->filePath(u"Outside/victim"_s);
        QVERIFY(QFile::rename(morvex(), standing));
        QVERIFY(bad_input::makeLink(standing, morvex()));
    } else if (fault == u"named pipe") {
        QVERIFY(bad_input::makeFifo(morvex()));
    } else {
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    // Closing the main window saves the settings.
    app->mainWindow().show();
    app->mainWindow().close();
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    const QString fileLine = app->texts()[TextId::FileNotSaved] +
                             QDir::toNativeSeparators(settings_file::path(app->workspace())) + u'\n';
    QVERIFY2(shown.first().text.startsWith(fileLine) && shown.first().text.size() > fileLine.size(),
             qPrintable(shown.first().text));
    if (fault == u"read-only folder")
        QCOMPARE(shown.first().text.sliced(fileLine.size()), u"Permission denied"_s);
    QCOMPARE(bad_input::read(standing), fault == u"named pipe" ? "(not a regular file)" : previous);
    if (fault == u"link outside")
        QCOMPARE(QFileInfo(morvex()).symLinkTarget(), standing);
    QFile::setPermissions(morvex(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(morvex());
    app.reset();
}

QTEST_MAIN(TestBadSettingsFiles)
#include "test_bad_settings_files.moc"
