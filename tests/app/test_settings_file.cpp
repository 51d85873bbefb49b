#include "app/settings_file.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "expected_reason.h"
#include "lang/text_table.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstStartCreatesFoldersAndTakesDefaults();
    void readsEveryValue();
    void valuesMissingTakeTheirDefaults_data();
    void valuesMissingTakeTheirDefaults();
    void writesTheExactShape();
    void malformedFileTakesDefaultsAndIsKept();
    void rememberedConfigurationOpens_data();
    void rememberedConfigurationOpens();
    void rememberedConfigurationWithoutFolderIsForgotten_data();
    void rememberedConfigurationWithoutFolderIsForgotten();
    void missingLanguageFileMakesEnglish();

private:
    void writeSettings(const QByteArray &content);
    QByteArray readSettings() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
};

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace();
}

void TestSettingsFile::writeSettings(const QByteArray &content)
{
    QFile file(m_dir->filePath(QStringLiteral("Morvex.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestSettingsFile::readSettings() const
{
    return test_support::readAll(m_dir->filePath(QStringLiteral("Morvex.xml")));
}

void TestSettingsFile::firstStartCreatesFoldersAndTakesDefaults()
{
    const startup::Report report = startup::buildWorkspace(m_workspace, m_texts, m_dir->path());
    QVERIFY(report.settingsUnreadable.isEmpty());
    for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY(QDir(m_dir->filePath(QLatin1String(folder))).exists());
    QVERIFY(m_workspace.Conf_Dir.isEmpty());
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
    QCOMPARE(m_workspace.Language_Name, QStringLiteral("English"));
    QVERIFY(!m_workspace.enable_internet && !m_workspace.enable_update);
    QVERIFY(!m_workspace.enable_jump_field_tables && !m_workspace.Double_Click_Auto_Size);
    QVERIFY(m_workspace.Read_Back);
    QCOMPARE(m_workspace.File_ParGen, QStringLiteral("/ParGen.xml"));
    QCOMPARE(m_texts.Text_Count(), 4100);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Morvex.xml"))));
}

void TestSettingsFile::readsEveryValue()
{
    writeSettings("<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
                  "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
                  "<lastlang><language>Deutsch</language></lastlang>"
                  "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                  "<enable_jump_field_tables>1</enable_jump_field_tables>"
                  "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>");
    m_workspace.setProgramDir(m_dir->path());
    QVERIFY(settings_file::read(m_workspace).unreadableReason.isEmpty());
    QCOMPARE(m_workspace.Conf_Name, QStringLiteral("Plant A"));
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("10.0.0.7"));
    QCOMPARE(m_workspace.Language_Name, QStringLiteral("Deutsch"));
    QVERIFY(m_workspace.enable_internet && m_workspace.enable_update);
    QVERIFY(m_workspace.enable_jump_field_tables && m_workspace.Double_Click_Auto_Size);
}

void TestSettingsFile::valuesMissingTakeTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("jump");

    QTest::newRow("no lastinternet group")
        << QByteArray("<Conf_Settings><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd></Conf_Settings>")
        << "1.2.3.4" << false << false;
    QTest::newRow("flag true is not 1")
        << QByteArray("<x><lastinternet><enable_internet>true</enable_internet>"
                      "<enable_jump_field_tables>1</enable_jump_field_tables></lastinternet></x>")
        << "192.168.2.205" << false << true;
    QTest::newRow("flag with blank")
        << QByteArray("<x><lastinternet><enable_internet> 1</enable_internet></lastinternet></x>")
        << "192.168.2.205" << false << false;
    QTest::newRow("declaration first")
        << QByteArray(
               "<?xml version=\"1.0\"?><Conf_Settings><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd>"
               "<lastinternet><enable_internet>1</enable_internet></lastinternet></Conf_Settings>")
        << "1.2.3.4" << true << false;
    QTest::newRow("comment first")
        << QByteArray(
               "<!-- c "
               "--><Conf_Settings><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd></Conf_Settings>")
        << "1.2.3.4" << false << false;
    QTest::newRow("processing instruction and document type first")
        << QByteArray(
               "<?pi x?><!DOCTYPE Conf_Settings><Conf_Settings><lastipadd><ipaddress>1.2.3.4</ipaddress>"
               "</lastipadd></Conf_Settings>")
        << "1.2.3.4" << false << false;
    QTest::newRow("empty ip kept as stored")
        << QByteArray("<x><lastipadd><ipaddress></ipaddress></lastipadd></x>") << "" << false << false;
    QTest::newRow("names match case")
        << QByteArray("<x><LastIpAdd><ipaddress>1.2.3.4</ipaddress></LastIpAdd></x>") << "192.168.2.205"
        << false << false;
}

void TestSettingsFile::valuesMissingTakeTheirDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, ip);
    QFETCH(bool, internet);
    QFETCH(bool, jump);
    writeSettings(content);
    m_workspace.setProgramDir(m_dir->path());
    settings_file::read(m_workspace);
    QCOMPARE(m_workspace.Last_IP_Address, ip);
    QCOMPARE(m_workspace.enable_internet, internet);
    QCOMPARE(m_workspace.enable_jump_field_tables, jump);
    QCOMPARE(m_workspace.Language_Name, QStringLiteral("English"));
}

void TestSettingsFile::writesTheExactShape()
{
    m_workspace.setProgramDir(m_dir->path());
    m_workspace.Conf_Name = QStringLiteral("Plant <A> & B");
    m_workspace.Last_IP_Address = QStringLiteral("10.1.2.3");
    m_workspace.Language_Name = QStringLiteral("Italiano");
    m_workspace.enable_update = true;
    m_workspace.Double_Click_Auto_Size = true;
    QString reason;
    QVERIFY(succeeded(settings_file::Save_Setting(m_workspace), reason));
    QCOMPARE(
        readSettings(),
        QByteArray("<Conf_Settings><lastproj><projectname>Plant &lt;A&gt; &amp; B</projectname></lastproj>"
                   "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
                   "<lastlang><language>Italiano</language></lastlang>"
                   "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
                   "<enable_jump_field_tables>0</enable_jump_field_tables>"
                   "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));

    m_workspace.Conf_Name.clear();
    QVERIFY(succeeded(settings_file::Save_Setting(m_workspace), reason));
    QVERIFY(readSettings().startsWith("<Conf_Settings><lastproj><projectname/></lastproj>"));
}

void TestSettingsFile::malformedFileTakesDefaultsAndIsKept()
{
    writeSettings("<Conf_Settings><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd>");
    const startup::Report report = startup::buildWorkspace(m_workspace, m_texts, m_dir->path());
    QVERIFY(!report.settingsUnreadable.isEmpty());
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
    QCOMPARE(m_texts.Text_Count(), 4100);
    QFile kept(m_dir->filePath(QStringLiteral("Morvex.xml.bad")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll().contains("1.2.3.4"));
}

void TestSettingsFile::rememberedConfigurationOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "Plant A";
    // A folder a new configuration could not get, made elsewhere, still opens.
    QTest::newRow("device name") << "CON";
    QTest::newRow("trailing dot") << "Plant.";
}

void TestSettingsFile::rememberedConfigurationOpens()
{
    QFETCH(QString, name);
    const QString folder = m_dir->filePath(QStringLiteral("PROJECTS/") + name);
    QDir().mkpath(folder);
    writeSettings("<Conf_Settings><lastproj><projectname>" + name.toUtf8() +
                  "</projectname></lastproj></Conf_Settings>");
    startup::buildWorkspace(m_workspace, m_texts, m_dir->path());
    QCOMPARE(m_workspace.Conf_Name, name);
    QCOMPARE(m_workspace.Conf_Dir, folder);
    QCOMPARE(m_workspace.File_ParGen, folder + QStringLiteral("/ParGen.xml"));
    QCOMPARE(m_workspace.File_TLS_Known_Cert, folder + QStringLiteral("/TLS_Known_Cert.xml"));
}

void TestSettingsFile::rememberedConfigurationWithoutFolderIsForgotten_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("folder gone") << QByteArray("Gone");
    QTest::newRow("leads outside the projects") << QByteArray("../MASTER");
}

void TestSettingsFile::rememberedConfigurationWithoutFolderIsForgotten()
{
    QFETCH(QByteArray, name);
    writeSettings("<Conf_Settings><lastproj><projectname>" + name +
                  "</projectname></lastproj></Conf_Settings>");
    startup::buildWorkspace(m_workspace, m_texts, m_dir->path());
    QVERIFY(m_workspace.Conf_Dir.isEmpty());
    QVERIFY(m_workspace.Conf_Name.isEmpty());
}

void TestSettingsFile::missingLanguageFileMakesEnglish()
{
    writeSettings("<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    startup::buildWorkspace(m_workspace, m_texts, m_dir->path());
    QCOMPARE(m_workspace.Language_Name, QStringLiteral("English"));
    QString reason;
    QVERIFY(succeeded(settings_file::Save_Setting(m_workspace), reason));
    QVERIFY(readSettings().contains("<language>English</language>"));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
