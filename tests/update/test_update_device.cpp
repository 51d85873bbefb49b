/*
 * Drives the main window's update button, Btn_CreateBin. It compiles the open configuration into
 * bin/bank1.bin and bin/bank2.bin, and on success opens the update dialog. AnsweringPrompts stands
 * in for message boxes and modal dialogs: it records what was shown and answers dialogs through
 * the runner each test sets. init builds a fresh window for each test. The workspace and its
 * temporary program folder last the whole test case, so each test opens a configuration under a
 * name of its own.
 */
#include "compiler/compiler_test_support.h"

#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "update/ui/boot_dialog.h"

#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>

using lang::TextId;

using namespace compiler_test;

class TestUpdateDevice : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFMorvexFirmWare> m_window;

    // Sets the name, then the folder derived from it, then Set_Files, in that order, so Set_Files
    // sees the new folder.
    void openConfiguration(const QString &name)
    {
        m_workspace.Conf_Name = name;
        m_workspace.Conf_Dir = m_workspace.projectDirOf(name);
        m_workspace.Set_Files();
    }

    // Finds the button by object name, so a renamed button makes this dereference fail.
    void clickUpdate() { m_window->findChild<ImageButton *>(QStringLiteral("Btn_CreateBin"))->click(); }

private slots:
    void initTestCase()
    {
        m_texts.Init_Default_Texts();
        m_workspace.setProgramDir(m_dir.path());
        QDir().mkpath(m_workspace.Projects_Dir);
    }

    void init()
    {
        // The old window holds a reference to the old prompts, so it goes before they are
        // replaced.
        m_window.reset();
        m_prompts = std::make_unique<AnsweringPrompts>();
        m_window = std::make_unique<TFMorvexFirmWare>(m_workspace, m_texts, *m_prompts);
    }

    void sameFilesAsTheCommandLine()
    {
        copyProject(QStringLiteral("worked_example"), m_workspace.projectDirOf(QStringLiteral("gui")));
        openConfiguration(QStringLiteral("gui"));
        // The update dialog that follows the compile is closed at once.
        m_prompts->setRunner([](QDialog *) { return int(QDialog::Rejected); });
        clickUpdate();
        // No message means the compile succeeded.
        QVERIFY(m_prompts->takeShown().isEmpty());

        const QString cliConf = m_dir.filePath(QStringLiteral("cli"));
        copyProject(QStringLiteral("worked_example"), cliConf);
        // A second copy compiled by the command-line tool must exit with 0 and give the same
        // banks.
        QCOMPARE(QProcess::execute(QStringLiteral(CX_CLI_EXECUTABLE), {QStringLiteral("compile"), cliConf}),
                 0);

        const QString guiConf = m_workspace.Conf_Dir;
        // The GUI's bank 2 also matches the known bytes of the worked example.
        QCOMPARE(readAll(guiConf + QStringLiteral("/bin/bank2.bin")), workedExampleBank2());
        for (const QString &bank : {QStringLiteral("/bin/bank1.bin"), QStringLiteral("/bin/bank2.bin")})
            QCOMPARE(readAll(guiConf + bank), readAll(cliConf + bank));
    }

    void opensTheUpdateDialogAfterWriting()
    {
        TFBoot boot(m_workspace, m_workspace, m_workspace, m_texts, *m_prompts, nullptr,
                    update::systemEchoClients(), update::eventProcessingClocks());
        // The main window opens this dialog instead of its own. It is unset before boot goes out
        // of scope, so the window never keeps a pointer to it.
        m_window->windows().use(&boot);
        bool filesWereThere = false;
        m_prompts->setRunner([&](QDialog *dialog) {
            // The runner records that the dialog shown is this one, and that the banks were
            // written before it opened.
            filesWereThere =
                dialog == &boot && QFileInfo::exists(m_workspace.Conf_Dir + QStringLiteral("/bin/bank2.bin"));
            return int(QDialog::Rejected);
        });
        // An empty project folder compiles to the bank 1 of a project with nothing configured.
        QDir().mkpath(m_workspace.projectDirOf(QStringLiteral("with dialog")));
        openConfiguration(QStringLiteral("with dialog"));
        clickUpdate();
        m_window->windows().use<TFBoot>(nullptr);
        QVERIFY(filesWereThere);
        QCOMPARE(readAll(m_workspace.Conf_Dir + QStringLiteral("/bin/bank1.bin")), nothingConfiguredBank1());
    }

    void malformedFileShowsAnErrorAndWritesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("text"); // the message starts with this text and the file
        QTest::addColumn<QString>("says");
        QTest::newRow("malformed") << QStringLiteral("ParGen.xml")
                                   << QByteArray("<Par_Gen><NTP_Server_URL>x</Par_Gen>") << 1039 << QString();
        // What the device would get cut or unchecked is refused as check refuses it.
        QTest::newRow("rows below a blank name")
            << QStringLiteral("IEC61850_Variables.xml")
            << QByteArray("<IEC61850_Variables><row Name=\"\"/><row Name=\"x\"/></IEC61850_Variables>")
            << int(lang::TextId::ConfigurationNotCompiled) << QStringLiteral("Row 2 holds data below row 1");
        QTest::newRow("server name too long")
            << QStringLiteral("ParGen.xml")
            << QByteArray("<Par_Gen><IEC61850_Server_Name_Of_Server>0123456789abcdef</"
                          "IEC61850_Server_Name_Of_Server>"
                          "</Par_Gen>")
            << int(lang::TextId::ConfigurationNotCompiled)
            << QStringLiteral("16 characters, but the device keeps at most 15");
    }

    void malformedFileShowsAnErrorAndWritesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, text);
        QFETCH(QString, says);
        // The row's tag is used as the project name, so each row gets a folder of its own.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QString conf = m_workspace.projectDirOf(name);
        QDir().mkpath(conf);
        writeFile(conf + u'/' + file, content);
        openConfiguration(name);
        TFBoot boot(m_workspace, m_workspace, m_workspace, m_texts, *m_prompts, nullptr,
                    update::systemEchoClients(), update::eventProcessingClocks());
        m_window->windows().use(&boot);
        bool dialogOpened = false;
        m_prompts->setRunner([&](QDialog *) {
            dialogOpened = true;
            return int(QDialog::Rejected);
        });
        clickUpdate();
        m_window->windows().use<TFBoot>(nullptr);

        // The update dialog must not open. There is one error message, made of the text, the
        // native path of the file and the reason. The bin folder must not exist.
        QVERIFY(!dialogOpened);
        const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).kind, messages::Kind::Error);
        QVERIFY2(
            shown.at(0).text.startsWith(m_texts.text(text) + QDir::toNativeSeparators(conf + u'/' + file)),
            qPrintable(shown.at(0).text));
        QVERIFY2(shown.at(0).text.contains(says), qPrintable(shown.at(0).text));
        QVERIFY(!QFileInfo::exists(conf + QStringLiteral("/bin")));
    }

    void writeFailureShowsAnError()
    {
        const QString conf = m_workspace.projectDirOf(QStringLiteral("locked"));
        QDir().mkpath(conf);
        // A plain file named bin stands where the folder belongs, so writing the banks fails with
        // FileNotSaved.
        writeFile(conf + QStringLiteral("/bin"), "a file where the folder belongs");
        openConfiguration(QStringLiteral("locked"));
        clickUpdate();
        const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.at(0).text.startsWith(m_texts[TextId::FileNotSaved] +
                                            QDir::toNativeSeparators(conf + QStringLiteral("/bin"))));
    }

    void refusedWithoutConfiguration()
    {
        // With no configuration open, the button only shows ProjectNotValid.
        m_workspace.Conf_Name.clear();
        m_workspace.Conf_Dir.clear();
        m_workspace.Set_Files();
        clickUpdate();
        const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).text, m_texts[TextId::ProjectNotValid]);
    }

    // The window is destroyed while the workspace and texts it refers to still exist.
    void cleanupTestCase() { m_window.reset(); }
};

QTEST_MAIN(TestUpdateDevice)
#include "test_update_device.moc"
