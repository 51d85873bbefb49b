#include "app/ui/open_conf_dialog.h"
#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "lang/language_loader.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using lang::TextId;

using namespace Qt::StringLiterals;

// The open dialog's comparison of the selected configuration with the open one.
class TestCompareWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsTheDifferences_data();
    void listsTheDifferences();
    void refusals_data();
    void refusals();
    void followsTheLanguage();
    void speaksTheLoadedLanguage();
    void notOfferedForTheOpenConfiguration();

private:
    void addConfiguration(const QString &name, const QByteArray &parGen);
    // Selects name in the dialog, triggers the comparison and returns the window it showed, if any.
    QDialog *compare(const QString &name, bool throughMenu = false);

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFOpenConf> m_dialog;
    QList<QDialog *> m_shown;
};

namespace {

QByteArray parGen(const QByteArray &elements)
{
    return "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.001-->";
}

const QByteArray kOpen = parGen("<IEC61850_Server_Port>103</IEC61850_Server_Port>"
                                "<IEC61850_Server_Password>Secret9</IEC61850_Server_Password>");

} // namespace

void TestCompareWindow::initTestCase()
{
    m_texts.Init_Default_Texts();
}

void TestCompareWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace();
    m_workspace.Projects_Dir = m_dir->filePath(u"PROJECTS"_s);
    m_workspace.SW_Code = u"CX5183"_s;
    addConfiguration(u"open"_s, kOpen);
    m_workspace.Conf_Name = u"open"_s;
    m_workspace.Conf_Dir = m_workspace.projectDirOf(u"open"_s);
    m_workspace.Set_Files();
    m_prompts = std::make_unique<AnsweringPrompts>();
    m_dialog = std::make_unique<TFOpenConf>(m_workspace, m_texts, *m_prompts, nullptr);
    m_dialog->Set_Lang();
    m_shown.clear();
    m_prompts->setRunner([this](QDialog *dialog) {
        m_shown.append(dialog);
        return int(QDialog::Accepted);
    });
}

void TestCompareWindow::cleanup()
{
    m_dialog.reset();
}

void TestCompareWindow::addConfiguration(const QString &name, const QByteArray &content)
{
    const QString dir = m_workspace.projectDirOf(name);
    QVERIFY(QDir().mkpath(dir + u"/bin"_s));
    QFile file(dir + u"/ParGen.xml"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QDialog *TestCompareWindow::compare(const QString &name, bool throughMenu)
{
    if (!m_dialog->loadForShowing())
        return nullptr;
    auto *list = m_dialog->findChild<QListWidget *>(u"ListBox1"_s);
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    if (items.size() != 1)
        return nullptr;
    list->setCurrentItem(items.first());
    if (throughMenu)
        m_dialog->findChild<QAction *>(u"A_Compare"_s)->trigger();
    else
        m_dialog->findChild<ImageButton *>(u"Btn_Compare"_s)->click();
    return m_shown.isEmpty() ? nullptr : m_shown.last();
}

void TestCompareWindow::listsTheDifferences_data()
{
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<bool>("throughMenu");
    QTest::addColumn<QString>("shown");

    const QString changes = u"ParGen.xml: IEC61850 Server \u203A Port: 102 -> 103\n"
                            u"ParGen.xml: IEC61850 Server \u203A Password: none set -> set\n"
                            u"bin/bank2.bin: size: 1079 -> 1087\n"
                            u"bin/bank2.bin: 0x00400 iec61850_header.port: 102 -> 103\n"
                            u"bin/bank2.bin: 0x0042A iec61850_header.password_address: 0x00000 -> 0x80437\n"
                            u"bin/bank2.bin: -/0x00437 iec61850_header.password: none set -> set"_s;
    QTest::newRow("button") << parGen("") << false << changes;
    QTest::newRow("context menu") << parGen("") << true << changes;
    QTest::newRow("equal") << kOpen << false << u"The two configurations are equal"_s;
}

void TestCompareWindow::listsTheDifferences()
{
    QFETCH(QByteArray, selected);
    QFETCH(bool, throughMenu);
    QFETCH(QString, shown);
    addConfiguration(u"older"_s, selected);

    QDialog *window = compare(u"older"_s, throughMenu);
    QVERIFY(window);
    QCOMPARE(window->objectName(), u"FCompare"_s);
    QCOMPARE(window->windowTitle(), u"Compare Configurations"_s);
    QCOMPARE(window->findChild<QLabel *>(u"L_Names"_s)->text(), u"older  \u2192  open"_s);
    auto *differences = window->findChild<QPlainTextEdit *>(u"E_Differences"_s);
    QVERIFY(differences->isReadOnly());
    QCOMPARE(differences->toPlainText(), shown);
    QVERIFY(m_prompts->takeShown().isEmpty());
    // Compiled in memory: no bank file appeared in either folder.
    QVERIFY(QDir(m_workspace.projectDirOf(u"older"_s) + u"/bin"_s).isEmpty());
    QVERIFY(QDir(m_workspace.Conf_Dir + u"/bin"_s).isEmpty());
}

void TestCompareWindow::refusals_data()
{
    QTest::addColumn<bool>("configurationOpen");
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<QString>("message");

    QTest::newRow("no configuration open")
        << false << parGen("") << u"Error! Open a configuration first, then compare another one with it"_s;
    QTest::newRow("malformed ParGen.xml") << true << QByteArray("<Par_Gen><unclosed></Par_Gen>")
                                          << u"Error! The configurations cannot be compared: "_s;
}

void TestCompareWindow::refusals()
{
    QFETCH(bool, configurationOpen);
    QFETCH(QByteArray, selected);
    QFETCH(QString, message);
    addConfiguration(u"older"_s, selected);
    if (!configurationOpen) {
        m_workspace.Conf_Dir.clear();
        m_workspace.Conf_Name.clear();
    }
    QVERIFY(!compare(u"older"_s));
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Error);
    QVERIFY2(shown[0].text.startsWith(message), qPrintable(shown[0].text));
}

void TestCompareWindow::followsTheLanguage()
{
    addConfiguration(u"older"_s, kOpen);
    QDialog *window = compare(u"older"_s);
    QVERIFY(window);
    m_texts.replace(TextId::CompareEqual, u"Gleich"_s);
    m_texts.replace(TextId::CompareWithOpen, u"Vergleichen mit der offenen"_s);
    m_dialog->Set_Lang();
    QCOMPARE(window->findChild<QPlainTextEdit *>(u"E_Differences"_s)->toPlainText(), u"Gleich"_s);
    QCOMPARE(m_dialog->findChild<QAction *>(u"A_Compare"_s)->text(), u"Vergleichen mit der offenen"_s);
    m_texts.Init_Default_Texts();
}

void TestCompareWindow::speaksTheLoadedLanguage()
{
    addConfiguration(u"older"_s, parGen("<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>"));
    QCOMPARE(lang::Load_Language(QStringLiteral(CX_LANGUAGES_DIR), u"Italiano"_s, m_texts).languageName,
             u"Italiano"_s);
    m_dialog->Set_Lang();
    QDialog *window = compare(u"older"_s);
    QVERIFY(window);
    const QStringList lines =
        window->findChild<QPlainTextEdit *>(u"E_Differences"_s)->toPlainText().split(u'\n').mid(0, 3);
    // Named by the panels and labels of the settings window in Italian.
    QCOMPARE(lines,
             QStringList({u"ParGen.xml: Server IEC61850 \u203A Porta: 102 -> 103"_s,
                          u"ParGen.xml: Server IEC61850 \u203A Password: non impostata -> impostata"_s,
                          u"ParGen.xml: Modbus TCP Slave \u203A Gateway: selezionata -> non selezionata"_s}));
    m_texts.Init_Default_Texts();
}

void TestCompareWindow::notOfferedForTheOpenConfiguration()
{
    addConfiguration(u"older"_s, parGen(""));
    QVERIFY(m_dialog->loadForShowing());
    auto *list = m_dialog->findChild<QListWidget *>(u"ListBox1"_s);
    auto *button = m_dialog->findChild<ImageButton *>(u"Btn_Compare"_s);
    auto *action = m_dialog->findChild<QAction *>(u"A_Compare"_s);
    // The dialog opens on the open configuration, listed after "older".
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(list->currentItem()->text(), u"open"_s);
    QVERIFY(!button->isEnabled());
    QVERIFY(!action->isEnabled());
    QCOMPARE(button->toolTip(), m_texts[lang::TextId::CompareSameConfiguration]);
    m_dialog->show();
    QTest::mouseClick(button, Qt::LeftButton);
    action->trigger();
    QVERIFY(m_shown.isEmpty());
    QVERIFY(m_prompts->takeShown().isEmpty());

    // Another configuration may be compared with it, chosen with the keyboard.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentItem()->text(), u"older"_s);
    QVERIFY(button->isEnabled());
    QVERIFY(action->isEnabled());
    QCOMPARE(button->toolTip(), m_texts[lang::TextId::CompareWithOpen]);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_shown.size(), 1);
    m_dialog->hide();
}

QTEST_MAIN(TestCompareWindow)
#include "test_compare_window.moc"
