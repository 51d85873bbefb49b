#include "app/maker_site.h"
#include "app/startup.h"
#include "app/ui/about_dialog.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "lang/language_loader.h"
#include "support/answering_prompts.h"
#include "support/failing_device.h"
#include "tables/ui/variables_editor.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stepsNeedAConfiguration_data();
    void stepsNeedAConfiguration();
    void newConfigurationBecomesCurrent_data();
    void newConfigurationBecomesCurrent();
    void newConfigurationRefusals_data();
    void newConfigurationRefusals();
    void newThenCancelKeepsCurrent();
    void openSelectsTheCurrentConfiguration();
    void openWithEmptyListClosesTheConfiguration();
    void languageSwitchReachesEveryWindow();
    void dialogsAreCreatedOnFirstUseAndKept();
    void everyWindowShowsTheProgramIcon();
    void webAddressesGoThroughTheOpener();
    void updateTimerFollowsTheSettings();
    void closingWritesSettings();
    void resizedWindowsReopenWhereTheUserLeftThem();
    void dialogsSaveThroughTheDeviceOfTheMainWindow();
    void reportIsSavedWhereTheUserChooses_data();
    void reportIsSavedWhereTheUserChooses();

private:
    using Script = std::function<void(QDialog *)>;
    void runModalWith(Script script);
    QString label(const char *name) const;
    void click(const char *button);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<ConfiguratorApp> m_app;
    QList<QDialog *> m_shown;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkpath(QStringLiteral("PROJECTS"));
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_app = std::make_unique<ConfiguratorApp>(m_dir->path(), *m_prompts);
    m_shown.clear();
}

void TestMainWindow::cleanup()
{
    m_app.reset();
}

void TestMainWindow::runModalWith(Script script)
{
    m_prompts->setRunner([this, script](QDialog *dialog) {
        m_shown.append(dialog);
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        script(dialog);
        const int result = dialog->result();
        dialog->hide();
        return result;
    });
}

QString TestMainWindow::label(const char *name) const
{
    return m_app->mainWindow().findChild<QLabel *>(QLatin1String(name))->text();
}

void TestMainWindow::click(const char *button)
{
    m_app->mainWindow().findChild<ImageButton *>(QLatin1String(button))->click();
}

void TestMainWindow::stepsNeedAConfiguration_data()
{
    QTest::addColumn<QString>("button");
    for (const char *name :
         {"Btn_Prm_Gen", "Btn_IEC61850_Access", "Btn_TLS_List_Certificates", "Btn_CreateBin", "Btn_Report"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::stepsNeedAConfiguration()
{
    QFETCH(QString, button);
    runModalWith([](QDialog *) {});
    QCOMPARE(label("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
    QCOMPARE(label("L_Name_Conf_L2"), QStringLiteral("Use Step1 to open or create new configuration"));
    m_app->mainWindow().findChild<ImageButton *>(button)->click();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Error);
    QCOMPARE(shown[0].text, QStringLiteral("Error! Project not Valid"));
    QVERIFY(m_shown.isEmpty());
}

void TestMainWindow::newConfigurationBecomesCurrent_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("OK button") << false;
    QTest::newRow("Enter in the edit") << true;
}

void TestMainWindow::newConfigurationBecomesCurrent()
{
    QFETCH(bool, byEnter);
    runModalWith([byEnter](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("E_New_Proj"));
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(dialog->focusWidget(), edit);
        QTest::keyClicks(edit, QStringLiteral("Plant A"));
        if (byEnter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            dialog->findChild<ImageButton *>(QStringLiteral("Btn_OK"))->click();
    });
    click("Btn_New");
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0]->objectName(), QStringLiteral("FNew_Project"));
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("PROJECTS/Plant A/bin"))).exists());
    QCOMPARE(label("L_Name_Conf"), QStringLiteral("Opened Configuration of the Converter : "));
    QCOMPARE(label("L_Name_Conf_L2"), QStringLiteral("Plant A"));
    QCOMPARE(m_app->workspace().File_ParGen, m_dir->filePath(QStringLiteral("PROJECTS/Plant A/ParGen.xml")));
    QVERIFY(m_prompts->takeShown().isEmpty());
}

void TestMainWindow::newConfigurationRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Error! Name Project is not valid";
    QTest::newRow("exists") << "existing"
                            << "Error! Name project is not valid because directory already exists";
    QTest::newRow("wildcard") << "a*"
                              << "Error! Name project is not valid";
}

void TestMainWindow::newConfigurationRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QDir(m_dir->path()).mkpath(QStringLiteral("PROJECTS/Existing"));
    bool stayedOpen = false;
    runModalWith([&](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("E_New_Proj"))->setText(name);
        dialog->findChild<ImageButton *>(QStringLiteral("Btn_OK"))->click();
        stayedOpen = dialog->isVisible();
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("E_New_Proj"))->text(), name);
        dialog->findChild<ImageButton *>(QStringLiteral("Btn_Cancel"))->click();
    });
    click("Btn_New");
    QVERIFY(stayedOpen);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QVERIFY(m_app->workspace().Conf_Dir.isEmpty());
}

void TestMainWindow::newThenCancelKeepsCurrent()
{
    QDir(m_dir->path()).mkpath(QStringLiteral("PROJECTS/Old"));
    runModalWith([](QDialog *dialog) {
        dialog->findChild<QListWidget *>(QStringLiteral("ListBox1"))->setCurrentRow(0);
        dialog->findChild<ImageButton *>(QStringLiteral("Btn_OK"))->click();
    });
    click("Btn_Open");
    runModalWith([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("E_New_Proj"))->setText(QStringLiteral("Other"));
        dialog->findChild<ImageButton *>(QStringLiteral("Btn_Cancel"))->click();
    });
    click("Btn_New");
    QCOMPARE(m_app->workspace().Conf_Name, QStringLiteral("Old"));
    QCOMPARE(label("L_Name_Conf_L2"), QStringLiteral("Old"));
    QVERIFY(!QDir(m_dir->filePath(QStringLiteral("PROJECTS/Other"))).exists());
}

void TestMainWindow::openSelectsTheCurrentConfiguration()
{
    for (const char *name : {"A", "B", "C"})
        QDir(m_dir->path()).mkpath(QStringLiteral("PROJECTS/%1").arg(QLatin1String(name)));
    QString selected;
    auto pickSecondThenConfirm = [&](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        selected = list->currentItem()->text();
        list->setCurrentRow(1);
        dialog->findChild<ImageButton *>(QStringLiteral("Btn_OK"))->click();
    };
    runModalWith(pickSecondThenConfirm);
    click("Btn_Open");
    QCOMPARE(selected, QStringLiteral("A")); // nothing open: the first entry
    QCOMPARE(m_app->workspace().Conf_Name, QStringLiteral("B"));

    // The open configuration is found even when its folder name differs in letter case.
    m_app->workspace().Conf_Dir = m_dir->filePath(QStringLiteral("PROJECTS/c"));
    runModalWith([&](QDialog *dialog) {
        selected = dialog->findChild<QListWidget *>(QStringLiteral("ListBox1"))->currentItem()->text();
        dialog->findChild<ImageButton *>(QStringLiteral("Btn_Cancel"))->click();
    });
    click("Btn_Open");
    QCOMPARE(selected, QStringLiteral("C"));
    QCOMPARE(m_app->workspace().Conf_Name, QStringLiteral("B"));
}

void TestMainWindow::openWithEmptyListClosesTheConfiguration()
{
    QDir(m_dir->path()).mkpath(QStringLiteral("PROJECTS/Gone"));
    runModalWith(
        [](QDialog *dialog) { dialog->findChild<ImageButton *>(QStringLiteral("Btn_OK"))->click(); });
    click("Btn_Open");
    QCOMPARE(m_app->workspace().Conf_Name, QStringLiteral("Gone"));

    QDir(m_dir->filePath(QStringLiteral("PROJECTS/Gone"))).removeRecursively();
    click("Btn_Open");
    QVERIFY(m_app->workspace().Conf_Name.isEmpty());
    QVERIFY(m_app->workspace().Conf_Dir.isEmpty());
    QCOMPARE(label("L_Name_Conf"), QStringLiteral("None Configuration Opened "));
}

void TestMainWindow::languageSwitchReachesEveryWindow()
{
    QDir(m_dir->path()).mkpath(QStringLiteral("PROJECTS/Plant"));
    runModalWith(
        [](QDialog *dialog) { dialog->findChild<ImageButton *>(QStringLiteral("Btn_OK"))->click(); });
    click("Btn_Open");

    QFile file(m_dir->filePath(QStringLiteral("LANGUAGE/Italiano.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("STR0001 = Passo 1\nSTR0011 = Configurazione aperta: \xC2\xB6\nSTR0015 = Nuova\n"
               "STR0022 = Crea una nuova configurazione\nSTR0100 = Nuova configurazione\n"
               "STR0202 = Configurazioni disponibili\n");
    file.close();
    m_app->workspace().Language_Name = QStringLiteral("Italiano");
    startup::loadLanguage(m_app->workspace(), m_app->texts());
    m_app->mainWindow().Change_Language();

    auto *newButton = m_app->mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_New"));
    QCOMPARE(label("L_Step_1"), QStringLiteral("Passo 1"));
    QCOMPARE(label("L_Step_2"), QStringLiteral("Step 2"));
    QCOMPARE(label("L_Name_Conf"), QStringLiteral("Configurazione aperta: "));
    QCOMPARE(label("L_Name_Conf_L2"), QStringLiteral("Plant"));
    QCOMPARE(newButton->text(), QStringLiteral("Nuova"));
    QCOMPARE(newButton->toolTip(), QStringLiteral("Crea una nuova configurazione"));
    WindowRegistry &windows = m_app->windows();
    QCOMPARE(windows.newProject().windowTitle(), QStringLiteral("Nuova configurazione"));
    QCOMPARE(windows.openConf().findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Configurazioni disponibili"));
}

void TestMainWindow::dialogsAreCreatedOnFirstUseAndKept()
{
    TFMorvexFirmWare &window = m_app->mainWindow();
    WindowRegistry &windows = m_app->windows();
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
    QVERIFY(!windows.isCreated<TFAbout>());

    runModalWith([](QDialog *) {});
    click("Btn_Info");
    click("Btn_Info");
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown[0]->objectName(), QStringLiteral("FAbout"));
    QCOMPARE(m_shown[1], m_shown[0]);
    QVERIFY(windows.isCreated<TFAbout>());
    QCOMPARE(window.findChildren<QDialog *>().size(), 1);

    // A language change creates nothing: a dialog not yet created reads the texts when it is.
    window.Change_Language();
    QVERIFY(!windows.isCreated<TFNew_Project>());
    QCOMPARE(window.findChildren<QDialog *>().size(), 1);
}

void TestMainWindow::everyWindowShowsTheProgramIcon()
{
    runModalWith([](QDialog *) {});
    click("Btn_Info");
    QCOMPARE(m_shown.size(), 1);
    for (const QWidget *window :
         {static_cast<QWidget *>(&m_app->mainWindow()), static_cast<QWidget *>(m_shown[0])}) {
        const QIcon icon = window->windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        // Drawn, not blank: the corners are transparent, the middle is not.
        const QImage image = icon.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(24, 24)), 255);
    }
}

void TestMainWindow::webAddressesGoThroughTheOpener()
{
    TFMorvexFirmWare &window = m_app->mainWindow();
    QList<QUrl> opened;
    window.setUrlOpener([&opened](const QUrl &url) { opened.append(url); });
    window.show();
    QTest::mouseClick(window.findChild<QLabel *>(QStringLiteral("L_Calvane")), Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>({maker_site::homePage()}));

    window.setVersionCheck([](std::function<void(bool)> answer) { answer(true); });
    window.Timer_UpdateTimer();
    auto *link = window.findChild<QLabel *>(QStringLiteral("LL_Update"));
    emit link->linkActivated(maker_site::downloadPage().toString());
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last(), maker_site::downloadPage());

    // About, created later, opens its address the same way.
    m_app->windows().about().Label4Click();
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened.last(), maker_site::homePage());
}

void TestMainWindow::updateTimerFollowsTheSettings()
{
    TFMorvexFirmWare &window = m_app->mainWindow();
    QTimer *timer = window.updateTimer();
    QVERIFY(!timer->isActive());
    Workspace &workspace = m_app->workspace();
    workspace.enable_internet = true;
    window.applyUpdateTimerSetting();
    QVERIFY(!timer->isActive());
    workspace.enable_update = true;
    window.applyUpdateTimerSetting();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60000);

    int asked = 0;
    window.setVersionCheck([&](std::function<void(bool)> answer) {
        ++asked;
        answer(true);
    });
    window.Timer_UpdateTimer();
    auto *link = window.findChild<QLabel *>(QStringLiteral("LL_Update"));
    QCOMPARE(asked, 1);
    QVERIFY(!link->isHidden());
    QVERIFY(link->text().contains(QStringLiteral("/Home/download/download.asp#GX5183")));
    QVERIFY(link->text().contains(QStringLiteral("New Version Available. Click Here for more Details")));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 7200000);

    // Turning the check off stops the timer but leaves a shown link alone.
    workspace.enable_update = false;
    window.applyUpdateTimerSetting();
    QVERIFY(!timer->isActive());
    QVERIFY(!link->isHidden());

    window.setVersionCheck([](std::function<void(bool)> answer) { answer(false); });
    window.Timer_UpdateTimer();
    QVERIFY(link->isHidden());
}

void TestMainWindow::closingWritesSettings()
{
    const QString settings = m_dir->filePath(QStringLiteral("Morvex.xml"));
    QVERIFY(!QFile::exists(settings));
    m_app->workspace().Last_IP_Address = QStringLiteral("10.9.8.7");
    m_app->mainWindow().show();
    click("Btn_Close");
    QVERIFY(!m_app->mainWindow().isVisible());
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<ipaddress>10.9.8.7</ipaddress>"));

    // A settings file that cannot be written is reported, and closing still ends the program.
    file.close();
    QFile::setPermissions(settings, QFile::ReadOwner);
    m_app->mainWindow().show();
    click("Btn_Close");
    QVERIFY(!m_app->mainWindow().isVisible());
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("Error! The file cannot be saved: ")));
}

void TestMainWindow::resizedWindowsReopenWhereTheUserLeftThem()
{
    const auto openPlant = [this] {
        Workspace &workspace = m_app->workspace();
        workspace.Conf_Name = QStringLiteral("Plant");
        workspace.Conf_Dir = workspace.projectDirOf(workspace.Conf_Name);
        workspace.Set_Files();
        QVERIFY(QDir().mkpath(workspace.Conf_Dir));
    };
    openPlant();
    const QString places = m_dir->filePath(QStringLiteral("Window_Places.xml"));
    // The user moves and resizes the variables editor, closes it, and opens and closes a window of a
    // fixed size; then the program ends.
    TFIEC61850_Variables &editor = m_app->windows().iecVariables();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QRect chosen(40, 50, 700, 420);
    editor.setGeometry(chosen);
    QTRY_COMPARE(editor.geometry(), chosen);
    editor.Btn_CancelClick();
    QVERIFY(!editor.isVisible());
    TFNew_Project &fixed = m_app->windows().newProject();
    fixed.show();
    fixed.hide();
    QVERIFY(!QFile::exists(places)); // written when the program ends
    m_app->mainWindow().show();
    click("Btn_Close");
    QVERIFY(m_prompts->takeShown().isEmpty());
    QFile file(places);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("FIEC61850_Variables") && !written.contains("FNew_Project"),
             written.constData());

    // The next run opens the editor where the user left it.
    m_app.reset();
    m_app = std::make_unique<ConfiguratorApp>(m_dir->path(), *m_prompts);
    openPlant();
    TFIEC61850_Variables &again = m_app->windows().iecVariables();
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), chosen);
    again.Btn_CancelClick();
}

void TestMainWindow::dialogsSaveThroughTheDeviceOfTheMainWindow()
{
    Workspace &workspace = m_app->workspace();
    workspace.Conf_Name = QStringLiteral("Plant");
    workspace.Conf_Dir = workspace.projectDirOf(workspace.Conf_Name);
    workspace.Set_Files();
    QVERIFY(QDir().mkpath(workspace.Conf_Dir));
    // Made before the device is given: a dialog the registry already holds gets it too.
    TFIEC61850_Variables &editor = m_app->windows().iecVariables();
    m_app->mainWindow().setSaveDevice(
        test_support::failingDevice(0, QStringLiteral("No space left on device")));
    editor.show();
    editor.Btn_OKClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Error);
    QVERIFY2(shown[0].text.endsWith(QStringLiteral("\nNo space left on device")), qPrintable(shown[0].text));
    QVERIFY(!QFile::exists(workspace.File_IEC61850_Variables));
}

void TestMainWindow::reportIsSavedWhereTheUserChooses_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("language");   // chosen in the program
    QTest::addColumn<QString>("dateFormat"); // of the report's moment, as that language writes it
    QTest::newRow("PDF") << QStringLiteral("r.pdf") << QStringLiteral("r.pdf") << QByteArray("%PDF-")
                         << QStringLiteral("English") << QString();
    QTest::newRow("HTML") << QStringLiteral("r.HTML") << QStringLiteral("r.HTML") << QByteArray("<?xml")
                          << QStringLiteral("English") << QStringLiteral("dd/MM/yyyy");
    QTest::newRow("HTML in German") << QStringLiteral("r.html") << QStringLiteral("r.html")
                                    << QByteArray("<?xml") << QStringLiteral("Deutsch")
                                    << QStringLiteral("dd.MM.yyyy");
    QTest::newRow("no extension: PDF") << QStringLiteral("r") << QStringLiteral("r.pdf")
                                       << QByteArray("%PDF-") << QStringLiteral("English") << QString();
}

void TestMainWindow::reportIsSavedWhereTheUserChooses()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QFETCH(QString, language);
    QFETCH(QString, dateFormat);
    Workspace &workspace = m_app->workspace();
    if (language != u"English") {
        QFile file(m_dir->filePath(QStringLiteral("LANGUAGE/") + language + QStringLiteral(".lng")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("STR2353 = \xC2\xB6Konfiguration\xC2\xB6\n");
        file.close();
        workspace.Language_Name = language;
        startup::loadLanguage(workspace, m_app->texts());
        m_app->mainWindow().Change_Language();
    }
    const QDate day = QDate::currentDate();
    workspace.Conf_Name = QStringLiteral("Plant");
    workspace.Conf_Dir = m_dir->filePath(QStringLiteral("PROJECTS/Plant"));
    workspace.Set_Files();
    QVERIFY(QDir().mkpath(workspace.Conf_Dir));
    m_prompts->answerNextFile(m_dir->filePath(chosen));
    click("Btn_Report");
    const QList<AnsweringPrompts::Asked> asked = m_prompts->takeAsked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].caption, QStringLiteral("Save the commissioning report"));
    QCOMPARE(asked[0].start, workspace.Conf_Dir + QStringLiteral("/Plant.pdf"));
    QVERIFY(m_prompts->takeShown().isEmpty());
    QFile report(m_dir->filePath(written));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray content = report.readAll();
    QVERIFY(content.startsWith(start));
    QVERIFY(start != "<?xml" || content.contains("<td>Plant</td>"));
    // The moment of the report in the form of the program's language (a run at midnight may see either day).
    if (!dateFormat.isEmpty())
        QVERIFY2(content.contains("<td>" + day.toString(dateFormat).toUtf8() + ' ') ||
                     content.contains("<td>" + QDate::currentDate().toString(dateFormat).toUtf8() + ' '),
                 content.constData());

    // Cancelled: nothing more is written.
    QVERIFY(report.remove());
    click("Btn_Report");
    QCOMPARE(m_prompts->takeAsked().size(), 1);
    QVERIFY(!QFile::exists(m_dir->filePath(written)));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
