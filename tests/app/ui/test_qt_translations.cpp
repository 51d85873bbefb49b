#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/soft_options_dialog.h"
#include "support/answering_prompts.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The texts of a box's buttons, without their shortcut marks.
QStringList buttonTexts(const QDialogButtonBox &box)
{
    QStringList texts;
    for (const QAbstractButton *button : box.buttons())
        texts << button->text().remove(u'&');
    texts.sort();
    return texts;
}

QStringList fileDialogButtons(const QFileDialog &dialog)
{
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    return box ? buttonTexts(*box) : QStringList();
}

QStringList standardButtons()
{
    const QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    return buttonTexts(box);
}

} // namespace

// Qt's own dialogs and buttons speak the language the user chose, from the start and after every choice.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsInTheLanguageOfTheSettings();
    void followsEveryLanguageChoice();

private:
    void startWithLanguage(const QByteArray &language);
    void chooseLanguage(int slot);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<ConfiguratorApp> m_app;
};

void TestQtTranslations::initTestCase()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *language : {"it", "de"}) {
        if (!QFile::exists(folder + QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(language))))
            QSKIP("Qt's translations are not installed here (Debian: qt6-translations-l10n)");
    }
}

void TestQtTranslations::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<AnsweringPrompts>();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("LANGUAGE")));
    for (const char *language : {"Deutsch", "English", "Italiano"})
        QVERIFY(test_support::writeAll(
            m_dir->filePath(QStringLiteral("LANGUAGE/%1.lng").arg(QLatin1String(language))),
            "STR0302 = x\n"));
}

void TestQtTranslations::cleanup()
{
    m_app.reset();
    m_prompts.reset();
    m_dir.reset();
}

void TestQtTranslations::startWithLanguage(const QByteArray &language)
{
    QVERIFY(test_support::writeAll(m_dir->filePath(QStringLiteral("Morvex.xml")),
                                   "<Morvex><lastlang><language>" + language +
                                       "</language></lastlang></Morvex>"));
    m_app = std::make_unique<ConfiguratorApp>(m_dir->path(), *m_prompts);
}

// Slot 1 is Deutsch, 2 English, 3 Italiano.
void TestQtTranslations::chooseLanguage(int slot)
{
    TFSoftOptions &options = m_app->windows().softOptions();
    options.show();
    m_prompts->answerNextQuestion(true);
    options.LangClick(slot);
    options.hide();
}

void TestQtTranslations::startsInTheLanguageOfTheSettings()
{
    startWithLanguage("Deutsch");
    QFileDialog dialog(nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(fileDialogButtons(dialog), QStringList({QStringLiteral("Abbrechen"), QStringLiteral("Öffnen")}));
    QCOMPARE(standardButtons(),
             QStringList({QStringLiteral("Abbrechen"), QStringLiteral("OK"), QStringLiteral("Schließen")}));
}

void TestQtTranslations::followsEveryLanguageChoice()
{
    startWithLanguage("English");
    QFileDialog dialog(nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    const QStringList english = {QStringLiteral("Cancel"), QStringLiteral("Open")};
    QCOMPARE(fileDialogButtons(dialog), english);

    chooseLanguage(3);
    // A file dialog opened in Italian shows Italian buttons, and one already open changes with it.
    QFileDialog italian(nullptr);
    italian.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList italianButtons = {QStringLiteral("Annulla"), QStringLiteral("Apri")};
    QCOMPARE(fileDialogButtons(italian), italianButtons);
    QTRY_COMPARE(fileDialogButtons(dialog), italianButtons);
    QCOMPARE(standardButtons(),
             QStringList({QStringLiteral("Annulla"), QStringLiteral("Chiudi"), QStringLiteral("OK")}));

    chooseLanguage(2);
    QTRY_COMPARE(fileDialogButtons(dialog), english);
    QCOMPARE(standardButtons(),
             QStringList({QStringLiteral("Cancel"), QStringLiteral("Close"), QStringLiteral("OK")}));
}

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
