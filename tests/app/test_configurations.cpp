#include "app/configurations.h"
#include "app/workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using configurations::CreateResult;

class TestConfigurations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createsFolderWithBin();
    void refusesNames_data();
    void refusesNames();
    void listsFoldersOnly();
    void unwritableProjectsFolderGivesTheReason_data();
    void unwritableProjectsFolderGivesTheReason();
    void searchIgnoresAsciiCase_data();
    void searchIgnoresAsciiCase();
    void openingSetsTheFiles();
    void knowsTheOpenConfiguration();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
};

void TestConfigurations::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace();
    m_workspace.setProgramDir(m_dir->path());
    QDir().mkdir(m_workspace.Projects_Dir);
}

void TestConfigurations::createsFolderWithBin()
{
    QCOMPARE(configurations::createNew(m_workspace, QStringLiteral(" Plant A")), CreateResult::Created);
    QVERIFY(QDir(m_workspace.Projects_Dir + QStringLiteral("/ Plant A/bin")).exists());
    QCOMPARE(m_workspace.Conf_Name, QStringLiteral(" Plant A"));
    QCOMPARE(m_workspace.Conf_Dir, m_workspace.Projects_Dir + QStringLiteral("/ Plant A"));
    QCOMPARE(m_workspace.File_IEC61850_Variables,
             m_workspace.Projects_Dir + QStringLiteral("/ Plant A/IEC61850_Variables.xml"));
}

void TestConfigurations::refusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");

    const int notCreatable = int(CreateResult::NotCreatable);
    QTest::newRow("empty") << "" << int(CreateResult::EmptyName);
    QTest::newRow("existing") << "Existing" << int(CreateResult::Exists);
    QTest::newRow("existing in other case") << "EXISTING" << int(CreateResult::Exists);
    QTest::newRow("asterisk") << "a*b" << notCreatable;
    QTest::newRow("question mark") << "a?" << notCreatable;
    QTest::newRow("slash") << "a/b" << notCreatable;
    QTest::newRow("backslash") << "a\\b" << notCreatable;
    QTest::newRow("parent") << ".." << notCreatable;
    QTest::newRow("dot") << "." << notCreatable;
    QTest::newRow("colon") << "c:x" << notCreatable;
    QTest::newRow("angle brackets") << "<x>" << notCreatable;
    QTest::newRow("quote") << "a\"b" << notCreatable;
    QTest::newRow("pipe") << "a|b" << notCreatable;
    QTest::newRow("control character") << "a\tb" << notCreatable;
    QTest::newRow("trailing dot") << "name." << notCreatable;
    QTest::newRow("trailing blank") << "name " << notCreatable;
    QTest::newRow("device name") << "con" << notCreatable;
    QTest::newRow("device name with extension") << "LPT1.txt" << notCreatable;
    QTest::newRow("numbered device") << "COM9" << notCreatable;
    QTest::newRow("a file in the way") << "Taken" << notCreatable;
}

void TestConfigurations::refusesNames()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    QDir().mkdir(m_workspace.Projects_Dir + QStringLiteral("/Existing"));
    QFile file(m_workspace.Projects_Dir + QStringLiteral("/Taken"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_workspace.Conf_Name = QStringLiteral("Before");
    m_workspace.Conf_Dir = m_workspace.Projects_Dir + QStringLiteral("/Before");
    const QStringList before =
        QDir(m_workspace.Projects_Dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QCOMPARE(int(configurations::createNew(m_workspace, name)), result);
    QCOMPARE(QDir(m_workspace.Projects_Dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("a*")}).isEmpty());
    QCOMPARE(m_workspace.Conf_Name, QStringLiteral("Before"));
}

void TestConfigurations::unwritableProjectsFolderGivesTheReason_data()
{
    // Runs as root in CI, where permission bits stop nothing: a PROJECTS that is no folder, or a
    // PROJECTS that is missing, fails for every account with a reason of its own.
    QTest::addColumn<QString>("projects");
    QTest::addColumn<QString>("reason");
    QTest::newRow("PROJECTS is a file") << "file"
                                        << "Not a directory";
    QTest::newRow("PROJECTS is missing") << "missing"
                                         << "No such file or directory";
}

void TestConfigurations::unwritableProjectsFolderGivesTheReason()
{
    QFETCH(QString, projects);
    QFETCH(QString, reason);
    const QString path = m_dir->filePath(QStringLiteral("elsewhere"));
    if (projects == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_workspace.Projects_Dir = path;
    m_workspace.Conf_Name = QStringLiteral("Before");
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString said;
    QCOMPARE(configurations::createNew(m_workspace, QStringLiteral("Plant A"), &said),
             configurations::CreateResult::FolderFailed);
    QCOMPARE(said, reason);
    QCOMPARE(m_workspace.Conf_Name, QStringLiteral("Before"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestConfigurations::listsFoldersOnly()
{
    QDir projects(m_workspace.Projects_Dir);
    for (const char *name : {"beta", "Alpha", ".hidden", "gamma"})
        projects.mkdir(QLatin1String(name));
    QFile file(projects.filePath(QStringLiteral("file.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(configurations::Load_Existing_Configuration(m_workspace.Projects_Dir),
             (QStringList{u"Alpha"_s, u"beta"_s, u"gamma"_s}));
    QVERIFY(
        configurations::Load_Existing_Configuration(m_dir->filePath(QStringLiteral("missing"))).isEmpty());
}

void TestConfigurations::searchIgnoresAsciiCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("exact") << "Beta" << 1;
    QTest::newRow("other case") << "bETA" << 1;
    QTest::newRow("first of two") << "alpha" << 0;
    QTest::newRow("non-ascii case differs") << "\u00C9t\u00E9" << -1;
    QTest::newRow("non-ascii equal") << "\u00E9t\u00E9" << 3;
    QTest::newRow("missing") << "delta" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestConfigurations::searchIgnoresAsciiCase()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    const QStringList names{u"Alpha"_s, u"Beta"_s, u"ALPHA"_s, u"\u00E9t\u00E9"_s};
    QCOMPARE(configurations::Search_Open_Conf(names, name), index);
}

void TestConfigurations::openingSetsTheFiles()
{
    configurations::open(m_workspace, QStringLiteral("B"));
    QCOMPARE(m_workspace.Conf_Dir, m_workspace.Projects_Dir + QStringLiteral("/B"));
    QCOMPARE(configurations::currentFolderName(m_workspace), QStringLiteral("B"));
    QCOMPARE(m_workspace.File_ParGen, m_workspace.Projects_Dir + QStringLiteral("/B/ParGen.xml"));
    configurations::open(m_workspace, QString());
    QVERIFY(m_workspace.Conf_Dir.isEmpty());
    QVERIFY(configurations::currentFolderName(m_workspace).isEmpty());
    QCOMPARE(m_workspace.File_ParGen, QStringLiteral("/ParGen.xml"));
}

// What the open dialog does not offer to compare with the open configuration.
void TestConfigurations::knowsTheOpenConfiguration()
{
    QVERIFY(QDir(m_workspace.Projects_Dir).mkpath(QStringLiteral("A")));
    QVERIFY(QDir(m_workspace.Projects_Dir).mkpath(QStringLiteral("B")));
    QVERIFY(QFile::link(m_workspace.Projects_Dir + QStringLiteral("/A"),
                        m_workspace.Projects_Dir + QStringLiteral("/LinkToA")));
    QVERIFY(!configurations::isOpen(m_workspace, QStringLiteral("A")));
    configurations::open(m_workspace, QStringLiteral("A"));
    QVERIFY(configurations::isOpen(m_workspace, QStringLiteral("A")));
    QVERIFY(configurations::isOpen(m_workspace, QStringLiteral("LinkToA")));
    QVERIFY(!configurations::isOpen(m_workspace, QStringLiteral("B")));
    QVERIFY(!configurations::isOpen(m_workspace, QStringLiteral("Missing")));
}

QTEST_GUILESS_MAIN(TestConfigurations)
#include "test_configurations.moc"
