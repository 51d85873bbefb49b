/*
 * Checks the parameter window end to end. It covers the panels and rows the window shows, how
 * check boxes disable or hide other fields, how address octet fields pass the focus along, and how
 * Cancel, the title-bar close and Escape ask before dropping changes. It also covers how OK
 * validates and writes the parameter file, and how the main window's button opens the window.
 * Every test starts in init with no file and a fresh window; a test that needs stored values
 * writes them with writeParGen before showWindow, because showing reads the file. Prompts are
 * answered and recorded through m_prompts, and texts come from m_texts, so a test can replace them
 * and call Set_Lang.
 */
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "pargen_fixture.h"
#include "settings/pargen_file.h"
#include "settings/setting_names.h"
#include "settings/ui/category_panel.h"
#include "settings/ui/one_line_text_edit.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "support/required_child.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using lang::TextId;

using namespace Qt::StringLiterals;
using namespace settings;

class TestParGenWindow : public QObject, private ParGenFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithEveryDefaultWithoutFile();
    void panelsAreNumberedAndStackedWithTheirHeights();
    void dhcpDisablesExactlyTheIecOctetFields();
    void dhcpLoadedFromFileOpensDisabled();
    void tlsOffHidesRowsTwoToSixAndShrinksThePanel();
    void wifiDhcpIsNeverEditable();
    void typingAnAddressMovesAlongTheChain();
    void dotAtTheEndOfAChainIsSwallowed_data();
    void dotAtTheEndOfAChainIsSwallowed();
    void cancelAsksOnlyAfterAChange_data();
    void cancelAsksOnlyAfterAChange();
    void okReportsTheFirstFailingRuleAndKeepsTheWindow();
    void okSavesEveryValueAsTyped();
    void failedSaveKeepsTheWindowOpen();
    void malformedFileKeepsTheWindowClosed();
    void passwordsAreMaskedUntilRevealed();
    void lengthLimitsStopTypingButKeepLoadedText();
    void deviceTextsTakeOnlyWhatTheDeviceStores();
    void languageChangeRenewsEveryText();
    void namesEveryValueAsTheSettingsTable();
    void widthIsHeldAt460();
    void wheelScrollsOnlyOverThePanelGroup();
    void tabOrderFollowsPanelsAndRows();
    void multiLineFieldsShowWholeLines();
    void enterInAFieldPressesOk();
    void mainWindowStepOpensTheWindowOnlyOnAReadableFile_data();
    void mainWindowStepOpensTheWindowOnlyOnAReadableFile();

private:
    void writeParGen(const QByteArray &elements);
    QByteArray savedParGen() const;
    template <typename T> T *child(const QString &name) const
    {
        return test_support::requiredChild<T>(*m_window, name);
    }
    QLineEdit *edit(Param param) const
    {
        return child<QLineEdit>(QString::fromLatin1(parameterInfo(param).control));
    }
    QCheckBox *box(Param param) const
    {
        return child<QCheckBox>(QString::fromLatin1(parameterInfo(param).control));
    }
    CategoryPanel *panel(const char *name) const { return child<CategoryPanel>(QString::fromLatin1(name)); }
    void showWindow();
};

// Removing the file makes every test start from the missing-file defaults unless it writes its own
// file.
void TestParGenWindow::init()
{
    QFile::remove(m_dir.filePath(u"ParGen.xml"_s));
    makeWindow();
}

void TestParGenWindow::cleanup()
{
    dropWindow();
}

// Wraps the elements in the Par_Gen root and truncates any earlier file, e.g.
// "<NTP_Poll_Time>60</NTP_Poll_Time>" is written as
// <Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>.
void TestParGenWindow::writeParGen(const QByteArray &elements)
{
    QFile file(m_workspace.File_ParGen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the fixture");
    file.write("<Par_Gen>" + elements + "</Par_Gen>");
}

QByteArray TestParGenWindow::savedParGen() const
{
    return test_support::readAll(m_workspace.File_ParGen);
}

// Shows the window without calling loadForShowing; waiting until it is active lets the focus and
// key clicks land inside it.
void TestParGenWindow::showWindow()
{
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// With no file, the window must hold the defaults for a missing file, count as unchanged and show
// no message; the last secondary DNS octet is checked on its own as 8.
void TestParGenWindow::opensWithEveryDefaultWithoutFile()
{
    QVERIFY(m_window->loadForShowing());
    m_window->show();
    const ParameterValues expected = defaultParameters(DefaultsFor::MissingFile);
    QCOMPARE(m_window->currentValues(), expected);
    QCOMPARE(edit(Eth_Conn_Secondary_DNS4)->text(), u"8"_s);
    QCOMPARE(m_window->Is_Change(), false);
    QVERIFY(m_prompts->takeShown().isEmpty());
}

// With TLS on, every panel is at full height. Each panel must sit right below the one before it,
// so its y is the running sum of heights, e.g. the third panel starts at 206 + 206 = 412.
void TestParGenWindow::panelsAreNumberedAndStackedWithTheirHeights()
{
    writeParGen("<TLS_Server_Enable>1</TLS_Server_Enable>");
    showWindow();
    const QList<CategoryPanel *> panels = child<CategoryPanelGroup>(u"CPG"_s)->panels();
    const QStringList names = {u"CP_Ethernet_Connection"_s, u"CP_IEC61850_Server"_s, u"CP_TLS_Server"_s,
                               u"CP_Modbus_TCP_Slave"_s, u"CP_NTP"_s};
    const QStringList captions = {u"1. Ethernet Connection"_s, u"2. IEC61850 Server"_s,
                                  u"3. TLS (Transport Layer Security) Server"_s, u"4. Modbus TCP Slave"_s,
                                  u"5. NTP (Network Time Protocol)"_s};
    const int heights[] = {206, 206, 205, 177, 94};
    QCOMPARE(panels.size(), 5);
    int top = 0;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(panels[i]->objectName(), names[i]);
        QCOMPARE(panels[i]->caption(), captions[i]);
        QCOMPARE(panels[i]->height(), heights[i]);
        QCOMPARE(panels[i]->y(), top);
        QVERIFY(!panels[i]->isCollapsed());
        top += heights[i];
    }

    // Collapsing the second panel leaves only its header, so the third panel moves up to 206 plus
    // the header height.
    panels[1]->toggleCollapsed();
    QCOMPARE(panels[1]->height(), CategoryPanel::kHeaderHeight);
    QCOMPARE(panels[2]->y(), 206 + CategoryPanel::kHeaderHeight);
}

void TestParGenWindow::dhcpDisablesExactlyTheIecOctetFields()
{
    showWindow();
    // Collects the object name of every parameter control that is disabled; with nothing changed,
    // only the Wi-Fi DHCP box is disabled.
    const auto disabledFields = [this] {
        QStringList names;
        for (int i = 0; i < kParameterCount; ++i) {
            const QWidget *field = child<QWidget>(QString::fromLatin1(parameterInfo(Param(i)).control));
            if (!field->isEnabled())
                names << field->objectName();
        }
        return names;
    };
    QCOMPARE(disabledFields(), QStringList{u"CB_EthConn_En_DHCP_WiFi"_s});

    // With DHCP by cable on, the IEC server controls from IP1 to GAT4 in parameter order are
    // disabled as well. The count check together with the membership checks means no other control
    // is disabled.
    box(Eth_Conn_DHCP_Cable)->click();
    QStringList expected;
    for (int param = IEC61850_Server_IP1; param <= IEC61850_Server_GAT4; ++param)
        expected << QString::fromLatin1(parameterInfo(Param(param)).control);
    expected << u"CB_EthConn_En_DHCP_WiFi"_s;
    QCOMPARE(disabledFields().size(), 13);
    for (const QString &name : expected)
        QVERIFY2(disabledFields().contains(name), qPrintable(name));

    // A second click must give back exactly the starting set, so the rule undoes itself.
    box(Eth_Conn_DHCP_Cable)->click();
    QCOMPARE(disabledFields(), QStringList{u"CB_EthConn_En_DHCP_WiFi"_s});
}

// DHCP stored in the file disables the IEC octets from the start without counting as a change,
// while the IEC gateway box and the Modbus fields stay enabled.
void TestParGenWindow::dhcpLoadedFromFileOpensDisabled()
{
    writeParGen("<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>");
    showWindow();
    QVERIFY(box(Eth_Conn_DHCP_Cable)->isChecked());
    QVERIFY(!edit(IEC61850_Server_IP1)->isEnabled());
    QVERIFY(!edit(IEC61850_Server_GAT4)->isEnabled());
    QVERIFY(box(IEC61850_Server_EN_GAT)->isEnabled());
    QVERIFY(edit(Modbus_TCP_Slave_IP1)->isEnabled());
    QVERIFY(!m_window->Is_Change());
}

// Rows two to six of the TLS panel are the label and field pairs plus the known-certificates box.
// Turning TLS off hides them, shrinks the panel from 205 to 65 and moves the Modbus panel up by
// the difference, 140. The poll time is written so that OK passes validation and saves.
void TestParGenWindow::tlsOffHidesRowsTwoToSixAndShrinksThePanel()
{
    writeParGen("<TLS_Server_Enable>1</TLS_Server_Enable><TLS_Server_Key>K1\nK2</TLS_Server_Key>"
                "<NTP_Poll_Time>60</NTP_Poll_Time>");
    showWindow();
    const QStringList rows = {
        u"L_TLS_Server_Key"_s,       u"E_TLS_Server_Key"_s,         u"L_TLS_Server_Key_Pass"_s,
        u"E_TLS_Server_Key_Pass"_s,  u"L_TLS_Server_Server_Cert"_s, u"E_TLS_Server_Server_Cert"_s,
        u"L_TLS_Server_Root_Cert"_s, u"E_TLS_Server_Root_Cert"_s,   u"CB_TLS_Server_En_Known_Cert"_s};
    for (const QString &name : rows)
        QVERIFY2(child<QWidget>(name)->isVisible(), qPrintable(name));
    QCOMPARE(panel("CP_TLS_Server")->height(), 205);
    const int modbusTop = panel("CP_Modbus_TCP_Slave")->y();

    box(TLS_Server_Enable)->click();
    for (const QString &name : rows)
        QVERIFY2(!child<QWidget>(name)->isVisible(), qPrintable(name));
    QVERIFY(box(TLS_Server_Enable)->isVisible());
    QCOMPARE(panel("CP_TLS_Server")->height(), 65);
    QCOMPARE(panel("CP_Modbus_TCP_Slave")->y(), modbusTop - 140);

    // Hidden values are still saved: the key keeps its two lines while the enable flag is written
    // as 0.
    m_window->Btn_OKClick();
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    const QByteArray saved = savedParGen();
    QVERIFY(
        saved.contains("<TLS_Server_Enable>0</TLS_Server_Enable><TLS_Server_Key>K1\nK2</TLS_Server_Key>"));
}

// The Wi-Fi DHCP box stays checked and disabled through a mouse click and through the boxes that
// switch other rows, and its stored 1 is saved back. The poll time of 1 lets OK save.
void TestParGenWindow::wifiDhcpIsNeverEditable()
{
    writeParGen("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi><NTP_Poll_Time>1</NTP_Poll_Time>");
    showWindow();
    QCheckBox *wifi = box(Eth_Conn_DHCP_WiFi);
    QVERIFY(wifi->isChecked());
    QVERIFY(!wifi->isEnabled());
    QTest::mouseClick(wifi, Qt::LeftButton);
    box(TLS_Server_Enable)->click();
    box(Eth_Conn_DHCP_Cable)->click();
    QVERIFY(!wifi->isEnabled());
    QVERIFY(wifi->isChecked());
    m_window->Btn_OKClick();
    QVERIFY(savedParGen().contains("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"));
}

// IP1 starts empty and IP2 holds 99. A dot moves the focus to the next octet without being typed,
// and entering that octet selects its text, so the typed 168 replaces the 99.
void TestParGenWindow::typingAnAddressMovesAlongTheChain()
{
    writeParGen("<IEC61850_Server_IP1/><IEC61850_Server_IP2>99</IEC61850_Server_IP2>");
    showWindow();
    edit(IEC61850_Server_IP1)->setFocus();
    QTest::keyClicks(edit(IEC61850_Server_IP1), u"192"_s);
    QTest::keyClick(edit(IEC61850_Server_IP1), '.');
    QCOMPARE(QApplication::focusWidget(), edit(IEC61850_Server_IP2));
    QTest::keyClicks(QApplication::focusWidget(), u"168"_s);
    QCOMPARE(edit(IEC61850_Server_IP1)->text(), u"192"_s);
    QCOMPARE(edit(IEC61850_Server_IP2)->text(), u"168"_s);

    // Across the rows of the chain, and into the next address.
    edit(IEC61850_Server_IP4)->setFocus();
    QTest::keyClick(edit(IEC61850_Server_IP4), '.');
    QCOMPARE(QApplication::focusWidget(), edit(IEC61850_Server_SM1));
    QCOMPARE(edit(IEC61850_Server_SM1)->selectedText(), u"255"_s);
}

// Each row is the last octet of an address chain, which has no next octet to move to.
void TestParGenWindow::dotAtTheEndOfAChainIsSwallowed_data()
{
    QTest::addColumn<int>("last");
    QTest::newRow("IEC 61850 gateway") << int(IEC61850_Server_GAT4);
    QTest::newRow("secondary DNS") << int(Eth_Conn_Secondary_DNS4);
    QTest::newRow("Modbus gateway") << int(Modbus_TCP_Slave_GAT4);
}

// A dot there changes neither the text nor the focus, while a digit is still added at the end.
void TestParGenWindow::dotAtTheEndOfAChainIsSwallowed()
{
    QFETCH(int, last);
    showWindow();
    QLineEdit *field = edit(Param(last));
    const QString before = field->text();
    field->setFocus();
    QTest::keyClick(field, '.');
    QCOMPARE(field->text(), before);
    QCOMPARE(QApplication::focusWidget(), field);
    // Other keys are typed as usual.
    QTest::keyClick(field, '7');
    QCOMPARE(field->text(), before + u'7');
}

// Each row gives the object name of the control to change (empty for none), the way to close, the
// answer to give, whether a question is expected and whether the window ends up closed.
void TestParGenWindow::cancelAsksOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    QTest::newRow("unchanged") << QString() << u"cancel"_s << false << false << true;
    QTest::newRow("typed, yes") << u"E_NTP_Server_URL"_s << u"cancel"_s << true << true << true;
    QTest::newRow("typed, no") << u"E_NTP_Server_URL"_s << u"cancel"_s << false << true << false;
    QTest::newRow("multi-line typed, no") << u"E_TLS_Server_Key"_s << u"cancel"_s << false << true << false;
    QTest::newRow("IEC 61850 gateway box")
        << u"CB_IEC61850_Server_En_GAT"_s << u"cancel"_s << false << true << false;
    QTest::newRow("Modbus gateway box")
        << u"CB_ModbusTCPSlave_En_GAT"_s << u"cancel"_s << false << true << false;
    QTest::newRow("title-bar close, no") << u"E_NTP_Server_URL"_s << u"close"_s << false << true << false;
    QTest::newRow("title-bar close, yes") << u"E_NTP_Server_URL"_s << u"close"_s << true << true << true;
    QTest::newRow("Esc unchanged") << QString() << u"escape"_s << false << false << true;
    QTest::newRow("Esc after a change, no") << u"E_NTP_Server_URL"_s << u"escape"_s << false << true << false;
}

// A check box is clicked and any other control gets an x typed. The window is then closed the way
// the row says, and the prompts, visibility, result and file are checked.
void TestParGenWindow::cancelAsksOnlyAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    showWindow();
    if (!change.isEmpty()) {
        QWidget *control = child<QWidget>(change);
        if (auto *checkBox = qobject_cast<QCheckBox *>(control))
            checkBox->click();
        else
            QTest::keyClicks(control, u"x"_s);
    }
    QCOMPARE(m_window->Is_Change(), !change.isEmpty());
    const ParameterValues typed = m_window->currentValues();

    // An answer is queued only when a question is expected, so an unexpected question shows up in
    // the prompt count.
    if (asked)
        m_prompts->answerNextQuestion(answer);
    if (how == u"cancel")
        child<QAbstractButton>(u"Btn_Cancel"_s)->click();
    else if (how == u"close")
        m_window->close();
    else
        QTest::keyClick(m_window, Qt::Key_Escape);

    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(shown.first().kind, messages::Kind::Question);
        QCOMPARE(shown.first().text, u"Do you want to exit without saving changes?"_s);
    }
    QCOMPARE(m_window->isVisible(), !closed);
    if (closed)
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
    else
        QCOMPARE(m_window->currentValues(), typed);
    // No way of closing writes the file, whatever the answer.
    QVERIFY(!QFile::exists(m_workspace.File_ParGen));
}

// Port 10000 fails the port rule first, and its text is the only message; the window keeps the
// typed port and no file is written.
void TestParGenWindow::okReportsTheFirstFailingRuleAndKeepsTheWindow()
{
    showWindow();
    edit(IEC61850_Server_Port)->setText(u"10000"_s);
    child<QAbstractButton>(u"Btn_OK"_s)->click();
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QCOMPARE(shown.first().text, m_texts[TextId::IecServerPortInvalid]);
    QVERIFY(m_window->isVisible());
    QCOMPARE(edit(IEC61850_Server_Port)->text(), u"10000"_s);
    QVERIFY(!QFile::exists(m_workspace.File_ParGen));

    // A new project's empty poll time is the next failure.
    edit(IEC61850_Server_Port)->setText(u"102"_s);
    // Btn_OKClick runs the same checks as clicking OK; with the port valid, the empty poll time of
    // a new project is what fails.
    m_window->Btn_OKClick();
    shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, u"Error NTP!! Poll Time must be between 0 and 10000000 seconds"_s);
    QVERIFY(m_window->isVisible());
}

// The file holds an unknown element and Ethernet_IP1. Ethernet_IP1's 10 appears in the IEC
// server's first octet, and neither name is written back. A leading space, a leading zero, $FF and
// a key with a no-break space, a tab, trailing spaces and blank lines must be saved exactly as
// typed.
void TestParGenWindow::okSavesEveryValueAsTyped()
{
    writeParGen("<Unknown>1</Unknown><Ethernet_IP1>10</Ethernet_IP1>");
    showWindow();
    QCOMPARE(edit(IEC61850_Server_IP1)->text(), u"10"_s);
    edit(IEC61850_Server_IP2)->setText(u" 12"_s);
    edit(IEC61850_Server_IP3)->setText(u"012"_s);
    edit(NTP_Poll_Time)->setText(u"$FF"_s);
    child<QPlainTextEdit>(u"E_TLS_Server_Root_Cert"_s)
        ->setPlainText(u"-----BEGIN-----\nAA\n-----END-----\n"_s);
    child<QPlainTextEdit>(u"E_TLS_Server_Key"_s)->setPlainText(u"\n\u00A0key\tline \n\n"_s);
    box(Modbus_TCP_Slave_Read_Input_Register)->click();
    const ParameterValues typed = m_window->currentValues();
    QCOMPARE(typed[TLS_Server_Key], u"\n\u00A0key\tline \n\n"_s);

    m_window->Btn_OKClick();
    QVERIFY(m_prompts->takeShown().isEmpty());
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    const QByteArray saved = savedParGen();
    QVERIFY(saved.startsWith("<Par_Gen><IEC61850_Server_IP1>10</IEC61850_Server_IP1>"
                             "<IEC61850_Server_IP2> 12</IEC61850_Server_IP2><IEC61850_Server_IP3>012<"));
    // After the root element the saved file ends with a comment line.
    QVERIFY(saved.endsWith("</Par_Gen><!--SW_VERSION = 1.001-->"));
    QVERIFY(!saved.contains("Unknown") && !saved.contains("Ethernet_IP1"));
    // Reading the saved file back with loadParGen must give the same values the window held.
    QCOMPARE(loadParGen(m_workspace.File_ParGen).values, typed);

    // The next opening shows what was saved, unchanged.
    showWindow();
    QCOMPARE(m_window->currentValues(), typed);
    QVERIFY(!m_window->Is_Change());
}

// The path is moved under a directory that does not exist, so the write fails. The poll time of 60
// lets validation pass, so the save is actually attempted. The error starts with the not-saved
// text, the native path and a newline, and the window keeps the typed poll time.
void TestParGenWindow::failedSaveKeepsTheWindowOpen()
{
    showWindow();
    edit(NTP_Poll_Time)->setText(u"60"_s);
    m_workspace.File_ParGen = m_dir.filePath(u"vanished/ParGen.xml"_s);
    m_window->Btn_OKClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QVERIFY2(shown.first().text.startsWith(m_texts[TextId::ParGenFileNotSaved] +
                                           QDir::toNativeSeparators(m_workspace.File_ParGen) + u'\n'),
             qPrintable(shown.first().text));
    QVERIFY(m_window->isVisible());
    QCOMPARE(edit(NTP_Poll_Time)->text(), u"60"_s);
}

// The poll time element is never closed, which makes the file malformed. loadForShowing returns
// false with one error that starts with the not-readable text, the native path and a newline, and
// that has more text after them.
void TestParGenWindow::malformedFileKeepsTheWindowClosed()
{
    const QByteArray content = "<Par_Gen><NTP_Poll_Time>1</Par_Gen>";
    QFile file(m_workspace.File_ParGen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QVERIFY(!m_window->loadForShowing());
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, messages::Kind::Error);
    QVERIFY(shown.first().text.startsWith(m_texts[TextId::ParGenFileNotReadable] +
                                          QDir::toNativeSeparators(m_workspace.File_ParGen) + u'\n'));
    QVERIFY(
        shown.first().text.size() >
        (m_texts[TextId::ParGenFileNotReadable] + QDir::toNativeSeparators(m_workspace.File_ParGen)).size() +
            1);

    // Shown some other way, it closes again on its own.
    m_window->show();
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QTRY_VERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Rejected));

    // The malformed file must be left byte for byte as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestParGenWindow::passwordsAreMaskedUntilRevealed()
{
    writeParGen("<IEC61850_Server_Password>secret</IEC61850_Server_Password>");
    showWindow();
    for (const Param param : {IEC61850_Server_Password, TLS_Server_Key_Password}) {
        QLineEdit *field = edit(param);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        // The reveal action's name is A_Reveal_ followed by the field's object name without its
        // first two characters, e.g. E_IEC61850_Server_Password gives
        // A_Reveal_IEC61850_Server_Password.
        auto *reveal = field->findChild<QAction *>(u"A_Reveal_"_s + field->objectName().mid(2));
        QVERIFY(reveal);
        reveal->trigger();
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        reveal->trigger();
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        // A third trigger leaves the field revealed, so the check after reopening shows that each
        // opening masks it again.
        reveal->trigger();
    }
    QCOMPARE(edit(IEC61850_Server_Password)->text(), u"secret"_s);
    // Every opening starts masked.
    m_window->hide();
    showWindow();
    QCOMPARE(edit(IEC61850_Server_Password)->echoMode(), QLineEdit::Password);
}

// The loaded name of 20 characters is kept even though it is over the limit. Typing at 20 adds
// nothing, and after one backspace only the Y of YZ is taken, so the text never grows past the
// loaded length. A cleared name takes 15 characters and the device name takes 31.
void TestParGenWindow::lengthLimitsStopTypingButKeepLoadedText()
{
    writeParGen("<IEC61850_Server_Name_Of_Server>ABCDEFGHIJKLMNOPQRST</IEC61850_Server_Name_Of_Server>");
    showWindow();
    QLineEdit *name = edit(IEC61850_Server_Name_Of_Server);
    QCOMPARE(name->text(), u"ABCDEFGHIJKLMNOPQRST"_s);
    QTest::keyClick(name, 'X');
    QCOMPARE(name->text(), u"ABCDEFGHIJKLMNOPQRST"_s);
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), u"ABCDEFGHIJKLMNOPQRS"_s);
    QTest::keyClicks(name, u"YZ"_s);
    QCOMPARE(name->text(), u"ABCDEFGHIJKLMNOPQRSY"_s);

    name->clear();
    QTest::keyClicks(name, u"123456789012345678"_s);
    QCOMPARE(name->text(), u"123456789012345"_s);
    QLineEdit *device = edit(Eth_Conn_Device_Name);
    QTest::keyClicks(device, QString(40, u'd'));
    QCOMPARE(device->text(), QString(31, u'd'));
}

// The poll time is written so that OK fails only on the name. Each character is sent as its own
// key event carrying only its text; ü and the space are kept, while the euro sign and the CJK
// character are dropped.
void TestParGenWindow::deviceTextsTakeOnlyWhatTheDeviceStores()
{
    writeParGen("<NTP_Poll_Time>60</NTP_Poll_Time>"
                "<IEC61850_Server_Name_Of_Server>ABCDEFGHIJKLMNOPQRST</IEC61850_Server_Name_Of_Server>");
    showWindow();
    // The device keeps one byte per character: Latin-1 letters are typed, others are not.
    for (const Param param : {Eth_Conn_Device_Name, IEC61850_Server_Password, NTP_Server_URL}) {
        QLineEdit *field = edit(param);
        field->clear();
        // Key events carrying each character, as a keyboard layout with the letter sends them.
        for (const QChar c : u"M\u00FCnchen \u20AC\u4E2D"_s)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(field->text(), u"M\u00FCnchen "_s);
    }
    // A name loaded longer than its field is named by OK, not cut, and nothing is saved.
    const QByteArray before = savedParGen();
    m_window->Btn_OKClick();
    QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, u"Name of Server (IEC61850_Server_Name_Of_Server): 20 characters, but the "
                                 "device keeps at most 15. Shorten the text."_s);
    QVERIFY(m_window->isVisible());
    QCOMPARE(savedParGen(), before);
    QLineEdit *name = edit(IEC61850_Server_Name_Of_Server);
    // Five backspaces bring the 20 characters down to 15, the device's limit, so OK then saves
    // ABCDEFGHIJKLMNO with no message.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(name, Qt::Key_Backspace);
    m_window->Btn_OKClick();
    QVERIFY(m_prompts->takeShown().isEmpty());
    QVERIFY(savedParGen().contains("<IEC61850_Server_Name_Of_Server>ABCDEFGHIJKLMNO<"));
}

// Replaces one text of each kind and calls Set_Lang without reopening: the title, a numbered panel
// caption, a label, two tooltips, a button and a check box caption must each take the new value.
void TestParGenWindow::languageChangeRenewsEveryText()
{
    m_texts.replace(TextId::ParGenTitle, u"Kommunikation"_s);
    m_texts.replace(TextId::EthernetConnectionPanel, u"Ethernet-Verbindung"_s);
    m_texts.replace(TextId::DeviceNameLabel, u"Gerätename"_s);
    m_texts.replace(TextId::DhcpCableHint, u"DHCP über Kabel"_s);
    m_texts.replace(TextId::IecServerGatewayOctetHint, u"Erstes Byte"_s);
    m_texts.replace(TextId::ParGenOk, u"Gut"_s);
    m_texts.replace(TextId::ReadInputRegisterCaption, u"Eingangsregister"_s);
    m_window->Set_Lang();
    QCOMPARE(m_window->windowTitle(), u"Kommunikation"_s);
    QCOMPARE(panel("CP_Ethernet_Connection")->caption(), u"1. Ethernet-Verbindung"_s);
    QCOMPARE(child<QLabel>(u"L_EthConn_Device_Name"_s)->text(), u"Gerätename"_s);
    QCOMPARE(box(Eth_Conn_DHCP_Cable)->toolTip(), u"DHCP über Kabel"_s);
    QCOMPARE(edit(IEC61850_Server_GAT1)->toolTip(), u"Erstes Byte"_s);
    QCOMPARE(child<QAbstractButton>(u"Btn_OK"_s)->text(), u"Gut"_s);
    QCOMPARE(box(Modbus_TCP_Slave_Read_Input_Register)->text(), u"Eingangsregister"_s);
}

// Other tools name a setting by its place in the table (settings/setting_names.h): the window must
// show every value under that panel and beside that label or as that check box.
void TestParGenWindow::namesEveryValueAsTheSettingsTable()
{
    // Each panel and label text becomes a tag built from its id, e.g. label id 12 would read L12,
    // so each check can tell which text landed where.
    for (const settings::SettingPlace &place : settings::settingPlaces()) {
        m_texts.replace(int(place.panel), u"P%1"_s.arg(int(place.panel)));
        m_texts.replace(int(place.label), u"L%1"_s.arg(int(place.label)));
    }
    m_window->Set_Lang();
    for (const settings::SettingPlace &place : settings::settingPlaces()) {
        QWidget *control = m_window->findChild<QWidget *>(QLatin1String(parameterInfo(place.first).control));
        QVERIFY(control);
        const QString label = u"L%1"_s.arg(int(place.label));
        const QByteArray what = parameterInfo(place.first).key;
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            QCOMPARE(box->text(), label);
        } else {
            // The label stands on the field's row, to its left.
            const QList<QWidget *> row = control->parentWidget()->findChildren<QWidget *>();
            QVERIFY2(std::ranges::any_of(row,
                                         [&](QWidget *other) {
                                             auto *text = qobject_cast<QLabel *>(other);
                                             auto *caption = qobject_cast<QCheckBox *>(other);
                                             const QString shown = text      ? text->text()
                                                                   : caption ? caption->text()
                                                                             : QString();
                                             // A widget is on the same row when it lies to the
                                             // field's left and its top is within 8 pixels of the
                                             // field's top.
                                             return shown == label && other->x() < control->x() &&
                                                    qAbs(other->y() - control->y()) < 8;
                                         }),
                     what.constData());
        }
        // Walks up the parents to the enclosing panel, whose caption must end with a dot, a space
        // and the panel's tag after its number.
        QWidget *panelOf = control;
        while (panelOf && !qobject_cast<CategoryPanel *>(panelOf))
            panelOf = panelOf->parentWidget();
        QVERIFY2(panelOf, what.constData());
        QVERIFY2(qobject_cast<CategoryPanel *>(panelOf)->caption().endsWith(u". P%1"_s.arg(int(place.panel))),
                 what.constData());
    }
}

// Every resize keeps the width at 460, while the height follows the request, as the 500 shows.
void TestParGenWindow::widthIsHeldAt460()
{
    showWindow();
    QCOMPARE(m_window->width(), 460);
    m_window->resize(700, 500);
    QCOMPARE(m_window->width(), 460);
    QCOMPARE(m_window->height(), 500);
    m_window->resize(300, 600);
    QCOMPARE(m_window->width(), 460);
}

// Wheel turns over the title and button areas must not scroll the panel group. A turn over a field
// scrolls it by the wheel's line count times the bar's single step, capped at the maximum, e.g. 3
// lines and a step of 20 give 60. The turn back over the key's viewport scrolls the group, not the
// field.
void TestParGenWindow::wheelScrollsOnlyOverThePanelGroup()
{
    showWindow();
    auto *group = child<CategoryPanelGroup>(u"CPG"_s);
    QScrollBar *bar = group->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const auto turnWheel = [](QWidget *over, int delta) {
        const QPoint local(5, 5);
        QWheelEvent wheel(local, over->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    turnWheel(child<QWidget>(u"P_Title"_s), -120);
    turnWheel(child<QWidget>(u"P_Button"_s), -120);
    QCOMPARE(bar->value(), 0);

    turnWheel(edit(IEC61850_Server_Port), -120);
    const int lines = QApplication::wheelScrollLines();
    QCOMPARE(bar->value(), qMin(bar->maximum(), lines * bar->singleStep()));
    turnWheel(child<QPlainTextEdit>(u"E_TLS_Server_Key"_s)->viewport(), 120);
    QCOMPARE(bar->value(), 0);
}

// TLS is on so that its fields are in the chain. The loop walks the focus chain from the first
// expected widget and keeps only the expected names in the order it meets them.
void TestParGenWindow::tabOrderFollowsPanelsAndRows()
{
    writeParGen("<TLS_Server_Enable>1</TLS_Server_Enable>");
    showWindow();
    QStringList expected = {u"E_EthConn_Device_Name"_s, u"CB_EthConn_En_DHCP_Cable"_s,
                            u"CB_EthConn_En_DHCP_WiFi"_s, u"CB_EthConn_Enable_DNS"_s};
    // Adds the four octet names of one address, e.g. E_EthConn_Pri_DNS_IP gives
    // E_EthConn_Pri_DNS_IP1 to E_EthConn_Pri_DNS_IP4.
    const auto octets = [&expected](const QString &prefix) {
        for (int n = 1; n <= 4; ++n)
            expected << prefix + QString::number(n);
    };
    octets(u"E_EthConn_Pri_DNS_IP"_s);
    octets(u"E_EthConn_Sec_DNS_IP"_s);
    octets(u"E_IEC61850_Server_IP"_s);
    octets(u"E_IEC61850_Server_SM"_s);
    expected << u"CB_IEC61850_Server_En_GAT"_s;
    octets(u"E_IEC61850_Server_GAT"_s);
    expected << u"E_IEC61850_Server_Port"_s << u"E_IEC61850_Server_Password"_s
             << u"E_IEC61850_Name_of_Server"_s << u"CB_TLS_Server_Enable"_s << u"E_TLS_Server_Key"_s
             << u"E_TLS_Server_Key_Pass"_s << u"E_TLS_Server_Server_Cert"_s << u"E_TLS_Server_Root_Cert"_s
             << u"CB_TLS_Server_En_Known_Cert"_s;
    octets(u"E_ModbusTCPSlave_IP"_s);
    octets(u"E_ModbusTCPSlave_SM"_s);
    expected << u"CB_ModbusTCPSlave_En_GAT"_s;
    octets(u"E_ModbusTCPSlave_GAT"_s);
    expected << u"E_ModbusTCPSlave_Port"_s << u"CB_ModbusTCPSlave_ReadInput"_s << u"E_NTP_Server_URL"_s
             << u"E_NTP_Poll_Time"_s << u"Btn_OK"_s << u"Btn_Cancel"_s;

    QStringList chain;
    QWidget *first = child<QWidget>(expected.first());
    QWidget *widget = first;
    do {
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() < expected.size());
    QCOMPARE(chain, expected);
}

void TestParGenWindow::mainWindowStepOpensTheWindowOnlyOnAReadableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opened");
    QTest::newRow("readable") << QByteArray("<Par_Gen><NTP_Poll_Time>9</NTP_Poll_Time></Par_Gen>") << true;
    QTest::newRow("not well-formed") << QByteArray("<Par_Gen><NTP_Poll_Time>9</Par_Gen>") << false;
}

// The main window's parameter button must run the dialog once through the prompts' runner, which
// shows it, reads the poll time and rejects it. A malformed file instead gives one error and never
// runs the dialog, and either way the file stays unchanged.
void TestParGenWindow::mainWindowStepOpensTheWindowOnlyOnAReadableFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    QFile file(m_workspace.File_ParGen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    TFMorvexFirmWare mainWindow(m_workspace, m_texts, *m_prompts);
    // Hands m_window to the main window, so the dialog the runner gets is the one whose poll time
    // field edit reads.
    mainWindow.windows().use(m_window);
    int showings = 0;
    QString pollTimeShown;
    m_prompts->setRunner([&](QDialog *dialog) {
        ++showings;
        dialog->show();
        pollTimeShown = edit(NTP_Poll_Time)->text();
        dialog->hide();
        return int(QDialog::Rejected);
    });
    mainWindow.Btn_Click(mainWindow.findChild<QAbstractButton *>(u"Btn_Prm_Gen"_s));
    // The runner is cleared so that it does not run any later dialog.
    m_prompts->setRunner({});

    QCOMPARE(showings, opened ? 1 : 0);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), opened ? 0 : 1);
    if (opened)
        QCOMPARE(pollTimeShown, u"9"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// Each multi-line TLS field must be 212 by 23, with a text area exactly one line tall and centred
// within a pixel. With three lines of text, moving to the end scrolls so the last line stands
// where the first did.
void TestParGenWindow::multiLineFieldsShowWholeLines()
{
    m_window->show();
    child<QCheckBox>(QStringLiteral("CB_TLS_Server_Enable"))->setChecked(true);
    for (const char *name : {"E_TLS_Server_Key", "E_TLS_Server_Server_Cert", "E_TLS_Server_Root_Cert"}) {
        auto *field = child<OneLineTextEdit>(QLatin1String(name));
        // The outer size of a one-line field, which leaves the end of the field column to its file
        // button; inside it exactly one line, with the same margin above and below whichever line the
        // cursor is on.
        QCOMPARE(field->size(), QSize(212, 23));
        QCOMPARE(field->textArea().height(), field->fontMetrics().lineSpacing());
        // The inner height is the field's height minus the frame at the top and at the bottom.
        const int inner = field->height() - 2 * field->frameWidth();
        QVERIFY(qAbs(field->textArea().top() - field->frameWidth() -
                     (inner - field->textArea().bottom() - 1 + field->frameWidth())) <= 1);
        field->setPlainText(QStringLiteral("-----BEGIN-----\nMIIB\n-----END-----"));
        field->moveCursor(QTextCursor::Start);
        const QRect first = field->cursorRect();
        field->moveCursor(QTextCursor::End);
        field->ensureCursorVisible();
        QCOMPARE(field->cursorRect().top(), first.top());
        QVERIFY(field->viewport()->rect().contains(field->cursorRect()));
    }
}

// Return in a line field accepts like OK: with a valid poll time there is no message, the window
// closes as accepted and the file is written.
void TestParGenWindow::enterInAFieldPressesOk()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto *poll = child<QLineEdit>(QStringLiteral("E_NTP_Poll_Time"));
    poll->setFocus();
    poll->setText(QStringLiteral("3600"));
    QTest::keyClick(poll, Qt::Key_Return);
    QVERIFY(m_prompts->takeShown().isEmpty());
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(m_workspace.File_ParGen));
}

QTEST_MAIN(TestParGenWindow)
#include "test_pargen_window.moc"
