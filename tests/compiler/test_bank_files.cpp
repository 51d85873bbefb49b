/*
 * Checks how compiled banks reach the disk. Write_Bank_Files puts bank1.bin and bank2.bin into the
 * bin folder of a configuration folder, and Build_Bank_Files compiles a workspace and then writes
 * both files. Each test gets its own configuration folder inside one temporary folder, made with
 * or without bin. The failure tests check that a failed build or write leaves a former bank 1 as
 * it was and creates no bank 2. They also check that failureMessage turns the report into the text
 * shown to the user.
 */
#include "compiler/compiler_test_support.h"

#include "app/workspace.h"
#include "compiler/bank_build.h"
#include "compiler/bank_files.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QTemporaryDir>

using lang::TextId;

using namespace compiler_test;

class TestBankFiles : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and removed with the test object; m_count numbers the folders made in
    // it, so each call of newConfDir returns a fresh one.
    QTemporaryDir m_dir;
    int m_count = 0;

    QString newConfDir(bool withBin)
    {
        // The counter is incremented before use, so folders are named conf1, conf2 and so on, and
        // none is reused within a run.
        const QString dir = m_dir.filePath(QStringLiteral("conf%1").arg(++m_count));
        // mkpath of the bin path also makes the configuration folder itself, so both variants
        // return an existing folder.
        QDir().mkpath(withBin ? dir + QStringLiteral("/bin") : dir);
        return dir;
    }

    static Workspace workspaceOf(const QString &confDir)
    {
        // The build tests rely on this workspace pointing at confDir, where they put their project
        // files or leave them out.
        Workspace workspace;
        workspace.Conf_Dir = confDir;
        workspace.Set_Files();
        return workspace;
    }

private slots:
    void writesBothFiles_data()
    {
        QTest::addColumn<bool>("withBin");
        QTest::newRow("bin present") << true;
        QTest::newRow("bin missing") << false;
    }

    void writesBothFiles()
    {
        QFETCH(bool, withBin);
        const QString conf = newConfDir(withBin);
        // With bin missing, the call must create it inside the existing configuration folder.
        const compiler::WriteResult result = compiler::Write_Bank_Files(conf, "one", "two");
        QVERIFY2(result.ok, qPrintable(result.reason));
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank1.bin")), QByteArray("one"));
        QCOMPARE(readAll(conf + QStringLiteral("/bin/bank2.bin")), QByteArray("two"));

        // A second write over existing files must replace their content, and bank1Path and
        // bank2Path must name the same bin files the first check read.
        QVERIFY(compiler::Write_Bank_Files(conf, "1", "2").ok);
        QCOMPARE(readAll(compiler::bank1Path(conf)), QByteArray("1"));
        QCOMPARE(readAll(compiler::bank2Path(conf)), QByteArray("2"));
    }

    void missingConfigurationFolderIsNotCreated()
    {
        const QString conf = m_dir.filePath(QStringLiteral("vanished"));
        // The configuration folder does not exist. The write fails, names the bin folder it could
        // not use, and must not create the configuration folder along the way.
        const compiler::WriteResult result = compiler::Write_Bank_Files(conf, "one", "two");
        QVERIFY(!result.ok);
        QCOMPARE(result.file, conf + QStringLiteral("/bin"));
        QVERIFY(!QFileInfo::exists(conf));
    }

    void binThatIsAFile()
    {
        const QString conf = newConfDir(false);
        // A regular file named bin stands where the folder should be, so the write fails and
        // reports that path.
        writeFile(conf + QStringLiteral("/bin"), "not a folder");
        const compiler::WriteResult result = compiler::Write_Bank_Files(conf, "one", "two");
        QVERIFY(!result.ok);
        QCOMPARE(result.file, conf + QStringLiteral("/bin"));
    }

    void bank2FailureLeavesBank1AsItWas_data()
    {
        QTest::addColumn<bool>("bank1Existed");
        QTest::newRow("former bank1") << true;
        QTest::newRow("no former bank1") << false;
    }

    void bank2FailureLeavesBank1AsItWas()
    {
        QFETCH(bool, bank1Existed);
        const QString conf = newConfDir(true);
        const QString bank1 = compiler::bank1Path(conf);
        const QString bank2 = compiler::bank2Path(conf);
        // One row starts with an earlier bank1.bin that must be kept; the other starts without
        // one, and none may appear.
        if (bank1Existed)
            writeFile(bank1, "old one");
        // A folder in the place of bank2.bin cannot be replaced, whoever runs the test.
        QVERIFY(QDir().mkpath(bank2));

        // bank 2 cannot be written, so the result names bank2.bin and gives a reason, and the
        // folder in its place stays. Bank 1 must be exactly as before the call: absent if it was
        // absent, with its old content otherwise.
        const compiler::WriteResult result = compiler::Write_Bank_Files(conf, "new one", "new two");
        QVERIFY(!result.ok);
        QCOMPARE(result.file, bank2);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(QFileInfo(bank2).isDir());
        QCOMPARE(QFileInfo::exists(bank1), bank1Existed);
        if (bank1Existed)
            QCOMPARE(readAll(bank1), QByteArray("old one"));
    }

    void buildWritesTheCompiledBanks()
    {
        const QString conf = newConfDir(false);
        // An empty configuration folder without bin compiles to the nothing-configured banks: 2048
        // bytes, 1079 bytes and checksum 3470.
        const compiler::BuildReport report = compiler::Build_Bank_Files(workspaceOf(conf), u'.');
        QVERIFY(report.ok());
        QCOMPARE(report.bank1Size, 2048);
        QCOMPARE(report.bank2Size, 1079);
        QCOMPARE(report.checksum, 3470u);
        QCOMPARE(readAll(compiler::bank1Path(conf)), nothingConfiguredBank1());
        QCOMPARE(readAll(compiler::bank2Path(conf)), nothingConfiguredBank2());
    }

    void failedBuildTouchesNoBankFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("messageStart");

        // Three rows break one project file so that it cannot be parsed. The fourth makes a
        // 600000-character key, which makes bank 2 too large for the device.
        const auto malformed = int(compiler::BuildReport::Failure::MalformedFile);
        QTest::newRow("malformed ParGen.xml")
            << QStringLiteral("ParGen.xml") << QByteArray("<Par_Gen>") << malformed
            << QStringLiteral("Error! The configuration file cannot be read: ");
        QTest::newRow("malformed variables")
            << QStringLiteral("IEC61850_Variables.xml") << QByteArray("<a><row></a>") << malformed
            << QStringLiteral("Error! The configuration file cannot be read: ");
        QTest::newRow("malformed certificates")
            << QStringLiteral("TLS_Known_Cert.xml") << QByteArray("<a b=\"1></a>") << malformed
            << QStringLiteral("Error! The configuration file cannot be read: ");
        QTest::newRow("bank 2 too large")
            << QStringLiteral("ParGen.xml")
            << parGen("<TLS_Server_Key>" + QByteArray(600000, 'k') + "</TLS_Server_Key>")
            << int(compiler::BuildReport::Failure::BankTooLarge)
            << QStringLiteral("Error! The configuration does not fit into the memory of the device");
    }

    void failedBuildTouchesNoBankFile()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, failure);
        QFETCH(QString, messageStart);
        const QString conf = newConfDir(true);
        writeFile(conf + u'/' + file, content);
        // An earlier bank1.bin is written first, so the test can see that the failed build leaves
        // it untouched and writes no bank2.bin.
        writeFile(compiler::bank1Path(conf), "old one");

        const compiler::BuildReport report = compiler::Build_Bank_Files(workspaceOf(conf), u'.');
        QCOMPARE(int(report.failure), failure);
        QCOMPARE(readAll(compiler::bank1Path(conf)), QByteArray("old one"));
        QVERIFY(!QFileInfo::exists(compiler::bank2Path(conf)));

        // Default texts are loaded so the message can be checked against the default wording.
        lang::TextTable texts;
        texts.Init_Default_Texts();
        const QString message = compiler::failureMessage(report, texts);
        QVERIFY2(message.startsWith(messageStart), qPrintable(message));
        // A parse failure names the file with native separators and ends with the report's reason;
        // a size failure ends with the bank 2 size in bytes.
        if (report.failure == compiler::BuildReport::Failure::MalformedFile) {
            QVERIFY(message.contains(QDir::toNativeSeparators(conf + u'/' + file)));
            QVERIFY(message.endsWith(report.reason));
        } else {
            QVERIFY(message.endsWith(QString::number(report.bank2Size)));
        }
    }

    void writeFailureMessageNamesTheFile()
    {
        const QString conf = newConfDir(true);
        const QString bank2 = compiler::bank2Path(conf);
        // A folder at the bank 2 path makes the write fail after a successful compile.
        QVERIFY(QDir().mkpath(bank2));
        const compiler::BuildReport report = compiler::Build_Bank_Files(workspaceOf(conf), u'.');
        QCOMPARE(report.failure, compiler::BuildReport::Failure::WriteFailed);
        lang::TextTable texts;
        texts.Init_Default_Texts();
        // The message is the FileNotSaved text, the native path of bank2.bin, a newline and the
        // reason, in that order.
        QCOMPARE(compiler::failureMessage(report, texts),
                 texts[TextId::FileNotSaved] + QDir::toNativeSeparators(bank2) + u'\n' + report.reason);
        // No bank 1 existed before, and none is left behind after bank 2 failed.
        QVERIFY(!QFileInfo::exists(compiler::bank1Path(conf)));
    }
};

QTEST_GUILESS_MAIN(TestBankFiles)
#include "test_bank_files.moc"
