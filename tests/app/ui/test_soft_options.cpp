#include "app/fake_version_server.h"
#include "app/maker_site.h"
#include "app/ui/about_dialog.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/version_check.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using lang::TextId;

using namespace Qt::StringLiterals;

namespace {

using test_support::writeAll;

bool writeFlag(const QString &path, const QColor &colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "BMP");
}

} // namespace

class TestSoftOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void languagePaging_data();
    void languagePaging();
    void flagsFallBackToDefault();
    void showingReadsTheWorkspace();
    void languageChoice_data();
    void languageChoice();
    void languageChoiceAnsweredNo();
    void vanishedLanguageFallsBackToEnglish();
    void checkBoxStates_data();
    void checkBoxStates();
    void okWritesTheSettings();
    void updateCheckShowsItsAnswer_data();
    void updateCheckShowsItsAnswer();
    void lateAnswerOfAnEarlierShowingIsDropped();
    void checksAskTheServer();
    void aboutShowsTheProgram();

private:
    TFSoftOptions *options() const;
    template <typename T> T *child(const char *name) const
    {
        return options()->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) const { return child<QLabel>(name)->text(); }
    void addLanguages(const QStringList &names);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<ConfiguratorApp> m_app;
};

void TestSoftOptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_app = std::make_unique<ConfiguratorApp>(m_dir->path(), *m_prompts);
    // No test reaches a real server: the check answers what each test says.
    options()->setVersionCheck([](std::function<void(bool)> answer) { answer(false); });
}

void TestSoftOptions::cleanup()
{
    m_app.reset();
    m_dir.reset();
}

TFSoftOptions *TestSoftOptions::options() const
{
    return &m_app->windows().softOptions();
}

void TestSoftOptions::addLanguages(const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(writeAll(m_dir->filePath(QStringLiteral("LANGUAGE/%1.lng").arg(name)), "STR0000 = x\n"));
}

void TestSoftOptions::languagePaging_data()
{
    QTest::addColumn<int>("languages");
    QTest::addColumn<bool>("clickNext");
    QTest::addColumn<QString>("pageLine");
    QTest::addColumn<bool>("previousShown");
    QTest::addColumn<bool>("nextShown");
    QTest::addColumn<QStringList>("shownNames");
    const QStringList six = {u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s, u"L5"_s, u"L6"_s};
    QTest::newRow("none") << 0 << false << "Page 1 / 0" << false << true << QStringList();
    QTest::newRow("none, next does nothing") << 0 << true << "Page 1 / 0" << false << true << QStringList();
    QTest::newRow("six") << 6 << false << "Page 1 / 1" << false << false << six;
    QTest::newRow("six, next hidden") << 6 << true << "Page 1 / 1" << false << false << six;
    QTest::newRow("seven, page 1") << 7 << false << "Page 1 / 2" << false << true << six;
    QTest::newRow("seven, page 2") << 7 << true << "Page 2 / 2" << true << false << QStringList({u"L7"_s});
}

void TestSoftOptions::languagePaging()
{
    QFETCH(int, languages);
    QFETCH(bool, clickNext);
    QFETCH(QStringList, shownNames);
    QStringList names;
    for (int i = 1; i <= languages; ++i)
        names.append(QStringLiteral("L%1").arg(i));
    addLanguages(names);
    QVERIFY(writeFlag(m_dir->filePath(QStringLiteral("LANGUAGE/DefaultFlag.bmp")), Qt::gray));

    options()->show();
    if (clickNext)
        child<QAbstractButton>("Btn_Next")->click();

    QTEST(text("L_Page_Lang"), "pageLine");
    QTEST(!child<QAbstractButton>("Btn_Prev")->isHidden(), "previousShown");
    QTEST(!child<QAbstractButton>("Btn_Next")->isHidden(), "nextShown");
    for (int k = 1; k <= 6; ++k) {
        const QByteArray name = "L_L" + QByteArray::number(k);
        const QByteArray flag = "I_L" + QByteArray::number(k);
        const bool used = k <= shownNames.size();
        QCOMPARE(!child<QLabel>(name.constData())->isHidden(), used);
        QCOMPARE(!child<QLabel>(flag.constData())->isHidden(), used);
        if (used)
            QCOMPARE(text(name.constData()), shownNames.at(k - 1));
    }

    // Back to the first page, where "Previous" is hidden again.
    if (clickNext && languages > 6) {
        child<QAbstractButton>("Btn_Prev")->click();
        QCOMPARE(text("L_Page_Lang"), QStringLiteral("Page 1 / 2"));
        QVERIFY(child<QAbstractButton>("Btn_Prev")->isHidden());
        QCOMPARE(text("L_L1"), QStringLiteral("L1"));
    }
}

void TestSoftOptions::flagsFallBackToDefault()
{
    addLanguages({u"Deutsch"_s, u"Italiano"_s});
    QVERIFY(writeFlag(m_dir->filePath(QStringLiteral("LANGUAGE/Italiano.bmp")), Qt::green));
    options()->show();
    // Without DefaultFlag.bmp a language without a picture shows its name alone.
    QVERIFY(child<QLabel>("I_L1")->isHidden());
    QVERIFY(!child<QLabel>("L_L1")->isHidden());
    QVERIFY(!child<QLabel>("I_L2")->isHidden());
    QCOMPARE(child<QLabel>("I_L2")->pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));

    QVERIFY(writeFlag(m_dir->filePath(QStringLiteral("LANGUAGE/DefaultFlag.bmp")), Qt::blue));
    options()->hide();
    options()->show();
    QVERIFY(!child<QLabel>("I_L1")->isHidden());
    QCOMPARE(child<QLabel>("I_L1")->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
    QCOMPARE(child<QLabel>("I_L2")->pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));
}

void TestSoftOptions::showingReadsTheWorkspace()
{
    Workspace &workspace = m_app->workspace();
    QCOMPARE(workspace.Language_Name, QStringLiteral("English"));
    options()->show();
    QCOMPARE(text("L_Sel_Lang"), QStringLiteral("Selected Language : English"));
    QCOMPARE(child<QTabWidget>("PC_Options")->currentIndex(), 0);
    QVERIFY(child<QLabel>("LL_Check_Update")->isHidden());

    options()->hide();
    workspace.Language_Name = QStringLiteral("Deutsch");
    workspace.enable_internet = true;
    workspace.enable_update = true;
    workspace.enable_jump_field_tables = true;
    workspace.Double_Click_Auto_Size = true;
    child<QTabWidget>("PC_Options")->setCurrentIndex(2);
    options()->show();
    QCOMPARE(text("L_Sel_Lang"), QStringLiteral("Selected Language : Deutsch"));
    QCOMPARE(child<QTabWidget>("PC_Options")->currentIndex(), 0);
    for (const char *box : {"CB_En_Con", "CB_Update", "CB_Soft_Set_Jump_Table", "CB_DoubleClick_Auto_Size"})
        QVERIFY2(child<QCheckBox>(box)->isChecked(), box);
    QVERIFY(child<QAbstractButton>("Btn_Check_Update")->isEnabled());
}

void TestSoftOptions::languageChoice_data()
{
    QTest::addColumn<bool>("confirmWithOk");
    QTest::addColumn<QString>("savedLanguage");
    QTest::newRow("Yes, then OK") << true << "Italiano";
    QTest::newRow("Yes, then Cancel") << false << "English";
}

void TestSoftOptions::languageChoice()
{
    QFETCH(bool, confirmWithOk);
    QFETCH(QString, savedLanguage);
    addLanguages({u"Deutsch"_s, u"English"_s});
    QVERIFY(writeAll(m_dir->filePath(QStringLiteral("LANGUAGE/Italiano.lng")),
                     "STR0001 = Passo 1\nSTR0100 = Nuova configurazione\nSTR0302 = Lingua\n"
                     "STR0304 = Lingua selezionata : \xC2\xB6\nSTR0305 = Pagina \xC2\xB6\n"));
    m_prompts->setRunner([this, confirmWithOk](QDialog *dialog) {
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        auto *options = qobject_cast<TFSoftOptions *>(dialog);
        m_prompts->answerNextQuestion(true);
        options->LangClick(3);
        const QString clicked = confirmWithOk ? QStringLiteral("Btn_OK") : QStringLiteral("Btn_Cancel");
        dialog->findChild<QAbstractButton *>(clicked)->click();
        dialog->hide();
        return dialog->result();
    });
    m_app->mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_Opz"))->click();

    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Question);
    QCOMPARE(shown[0].text, QStringLiteral("Do you want to change the Language from English to Italiano?"));
    // Every window speaks the new language at once, whether the dialog ends with OK or Cancel.
    QCOMPARE(m_app->mainWindow().findChild<QLabel *>(QStringLiteral("L_Step_1"))->text(),
             QStringLiteral("Passo 1"));
    QCOMPARE(m_app->windows().newProject().windowTitle(), QStringLiteral("Nuova configurazione"));
    QCOMPARE(child<QTabWidget>("PC_Options")->tabText(0), QStringLiteral("Lingua"));
    QCOMPARE(child<QTabWidget>("PC_Options")->tabText(1), QStringLiteral("Connection Options"));
    QCOMPARE(text("L_Sel_Lang"), QStringLiteral("Lingua selezionata : Italiano"));
    QCOMPARE(text("L_Page_Lang"), QStringLiteral("Pagina 1 / 1"));
    QCOMPARE(options()->Language_In_Use(), QStringLiteral("Italiano"));
    // Only OK makes the choice the language of the next start.
    QCOMPARE(m_app->workspace().Language_Name, savedLanguage);
    QFile settings(m_dir->filePath(QStringLiteral("Morvex.xml")));
    if (confirmWithOk) {
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("Italiano"));
    } else {
        QVERIFY(!settings.exists());
    }
}

void TestSoftOptions::languageChoiceAnsweredNo()
{
    addLanguages({u"Deutsch"_s, u"English"_s, u"Italiano"_s});
    options()->show();
    m_prompts->answerNextQuestion(false);
    options()->LangClick(1);
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QCOMPARE(options()->Language_In_Use(), QStringLiteral("English"));
    QCOMPARE(text("L_Sel_Lang"), QStringLiteral("Selected Language : English"));
    QCOMPARE(m_app->texts()[TextId::SelectedLanguage], QStringLiteral("Selected Language : "));

    // A slot without a language asks nothing.
    options()->LangClick(4);
    QVERIFY(m_prompts->takeShown().isEmpty());
}

void TestSoftOptions::vanishedLanguageFallsBackToEnglish()
{
    addLanguages({u"Deutsch"_s, u"Italiano"_s});
    options()->show();
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("LANGUAGE/Italiano.lng"))));
    m_prompts->answerNextQuestion(true);
    options()->LangClick(2);
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QCOMPARE(options()->Language_In_Use(), QStringLiteral("English"));
    QCOMPARE(text("L_Sel_Lang"), QStringLiteral("Selected Language : English"));
    QCOMPARE(m_app->workspace().Language_Name, QStringLiteral("English"));
}

void TestSoftOptions::checkBoxStates_data()
{
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("updateAtStart");
    QTest::addColumn<bool>("updateEnabled");
    QTest::addColumn<bool>("checkEnabled");
    QTest::newRow("both ticked") << true << true << true << true;
    QTest::newRow("internet only") << true << false << true << false;
    QTest::newRow("update only") << false << true << false << false;
    QTest::newRow("neither") << false << false << false << false;
}

void TestSoftOptions::checkBoxStates()
{
    QFETCH(bool, internet);
    QFETCH(bool, updateAtStart);
    options()->show();
    // Ticked in the order a user would, so every click runs Update_CheckBox.
    child<QCheckBox>("CB_En_Con")->setChecked(true);
    child<QCheckBox>("CB_Update")->setChecked(updateAtStart);
    child<QCheckBox>("CB_En_Con")->setChecked(internet);
    QTEST(child<QCheckBox>("CB_Update")->isEnabled(), "updateEnabled");
    QTEST(child<QAbstractButton>("Btn_Check_Update")->isEnabled(), "checkEnabled");
    // A disabled box keeps its tick.
    QCOMPARE(child<QCheckBox>("CB_Update")->isChecked(), updateAtStart);
}

void TestSoftOptions::okWritesTheSettings()
{
    Workspace &workspace = m_app->workspace();
    workspace.enable_internet = true;
    workspace.enable_update = true;
    m_prompts->setRunner([this](QDialog *dialog) {
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        child<QCheckBox>("CB_En_Con")->setChecked(false);
        child<QCheckBox>("CB_Soft_Set_Jump_Table")->setChecked(true);
        dialog->findChild<QAbstractButton *>(QStringLiteral("Btn_OK"))->click();
        dialog->hide();
        return dialog->result();
    });
    m_app->mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_Opz"))->click();
    QVERIFY(!workspace.enable_internet);
    QVERIFY(workspace.enable_update);
    QVERIFY(workspace.enable_jump_field_tables);
    QVERIFY(!workspace.Double_Click_Auto_Size);
    QCOMPARE(workspace.Language_Name, QStringLiteral("English"));
    QVERIFY(!m_app->mainWindow().updateTimer()->isActive());
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Morvex.xml"))));
}

void TestSoftOptions::updateCheckShowsItsAnswer_data()
{
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("newer version") << true << "New Version Available. Click Here for more Details";
    QTest::newRow("no newer version") << false << "No Update Available";
}

void TestSoftOptions::updateCheckShowsItsAnswer()
{
    QFETCH(bool, newer);
    QFETCH(QString, shown);
    std::function<void(bool)> pending;
    options()->setVersionCheck([&pending](std::function<void(bool)> answer) { pending = std::move(answer); });
    QUrl opened;
    options()->setUrlOpener([&opened](const QUrl &url) { opened = url; });
    m_app->workspace().enable_internet = true;
    m_app->workspace().enable_update = true;
    options()->show();

    auto *button = child<QAbstractButton>("Btn_Check_Update");
    auto *result = child<QLabel>("LL_Check_Update");
    button->click();
    QVERIFY(pending);
    QVERIFY(options()->isCheckRunning());
    QVERIFY(!button->isEnabled());
    QCOMPARE(options()->cursor().shape(), Qt::BusyCursor);
    // Ticking the boxes during the check does not free the button.
    child<QCheckBox>("CB_Update")->setChecked(false);
    child<QCheckBox>("CB_Update")->setChecked(true);
    QVERIFY(!button->isEnabled());

    pending(newer);
    QVERIFY(!options()->isCheckRunning());
    QVERIFY(button->isEnabled());
    QVERIFY(!result->isHidden());
    QCOMPARE(result->textFormat(), newer ? Qt::RichText : Qt::PlainText);
    QVERIFY(result->text().contains(shown));
    if (newer) {
        const QString target = maker_site::downloadPage().toString();
        QVERIFY(target.endsWith(QStringLiteral("/Home/download/download.asp#GX5183")));
        QVERIFY(result->text().contains(QStringLiteral("href=\"%1\"").arg(target)));
        emit result->linkActivated(target);
        QCOMPARE(opened, maker_site::downloadPage());
    }

    // The next showing hides the answer again.
    options()->hide();
    options()->show();
    QVERIFY(result->isHidden());
}

void TestSoftOptions::lateAnswerOfAnEarlierShowingIsDropped()
{
    std::function<void(bool)> pending;
    options()->setVersionCheck([&pending](std::function<void(bool)> answer) { pending = std::move(answer); });
    m_app->workspace().enable_internet = true;
    m_app->workspace().enable_update = true;
    options()->show();
    child<QAbstractButton>("Btn_Check_Update")->click();
    options()->hide();
    options()->show();
    QVERIFY(!options()->isCheckRunning());
    QVERIFY(child<QAbstractButton>("Btn_Check_Update")->isEnabled());
    pending(true);
    QVERIFY(child<QLabel>("LL_Check_Update")->isHidden());
}

void TestSoftOptions::checksAskTheServer()
{
    FakeVersionServer server(FakeVersionServer::Mode::Answer, 200, "VER. 1.010");
    QVERIFY(server.listen());
    version_check::VersionChecker checker(maker_site::versionQuery(server.base()), program::kSwVersion);
    options()->setVersionCheck(checker.asCheck());
    m_app->mainWindow().setVersionCheck(checker.asCheck());
    m_app->workspace().enable_internet = true;
    m_app->workspace().enable_update = true;
    options()->show();

    child<QAbstractButton>("Btn_Check_Update")->click();
    QVERIFY(options()->isCheckRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!options()->isCheckRunning(), 20000);
    QVERIFY(text("LL_Check_Update").contains(QStringLiteral("New Version Available")));

    // The main window's timer asks the same server.
    auto *link = m_app->mainWindow().findChild<QLabel *>(QStringLiteral("LL_Update"));
    QVERIFY(link->isHidden());
    m_app->mainWindow().Timer_UpdateTimer();
    QTRY_VERIFY_WITH_TIMEOUT(!link->isHidden(), 20000);
}

void TestSoftOptions::aboutShowsTheProgram()
{
    TFAbout *about = &m_app->windows().about();
    QVERIFY(about);
    QUrl opened;
    about->setUrlOpener([&opened](const QUrl &url) { opened = url; });
    m_prompts->setRunner([&opened](QDialog *dialog) {
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        auto label = [dialog](const char *name) { return dialog->findChild<QLabel *>(QLatin1String(name)); };
        [&] {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("About..."));
            QCOMPARE(dialog->size(), QSize(425, 148));
            QCOMPARE(label("L_Software")->text(), QStringLiteral("Software Morvex "));
            QCOMPARE(label("L_SW_Desc")->text(),
                     QStringLiteral("IEC61850 Server / Modbus TCP Slave - Converter"));
            QCOMPARE(label("L_SW_Code")->text(), QStringLiteral("CX5183"));
            QCOMPARE(label("L_Version")->text(), QStringLiteral("1.001"));
            QCOMPARE(label("L_Document")->text(), QStringLiteral("UX5183"));
            QCOMPARE(label("Label4")->text(), maker_site::displayAddress());
            QVERIFY(!label("I_Logo")->pixmap().isNull());
            QTest::mouseClick(label("Label4"), Qt::LeftButton);
            QCOMPARE(opened, maker_site::homePage());
            QVERIFY(opened.toString().endsWith(QStringLiteral("/HOME/default.asp?frompg=CX5183")));
            opened.clear();
            QTest::mouseClick(label("I_Logo"), Qt::LeftButton);
            QCOMPARE(opened, maker_site::homePage());
        }();
        dialog->findChild<QAbstractButton *>(QStringLiteral("Btn_OK"))->click();
        dialog->hide();
        return dialog->result();
    });
    QCOMPARE(about->showModal(), int(QDialog::Accepted));
}

QTEST_MAIN(TestSoftOptions)
#include "test_soft_options.moc"
