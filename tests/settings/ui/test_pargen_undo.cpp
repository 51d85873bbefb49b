/*
 * Checks undo and redo in the parameter window. Each edit becomes exactly one step on the window's
 * undo stack, whether it is typed, toggled with the space bar or set by a call, and Ctrl+Z and
 * either redo key reverse it from any widget in the window. Typing in the focused field is undone
 * by the field first, and only when the field has nothing left of its own do the window's steps
 * answer. Each test gets a fresh window and parameter file from init, and cleanup drops the
 * window. Keys are sent only after showWindow has made the window active.
 */
#include "app/workspace.h"
#include "lang/text_table.h"
#include "pargen_fixture.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "support/required_child.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace settings;

namespace {

void pressUndo(QWidget *target)
{
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
}

// Both redo keys are tried: "y" Ctrl+Y, "shift-z" Ctrl+Shift+Z.
void pressRedo(QWidget *target, const QString &key)
{
    // Any key other than "y" gives Ctrl+Shift+Z, so each data row covers exactly one of the two
    // redo shortcuts.
    if (key == u"y")
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
    else
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

// Each slot runs against the window built in init; m_window, m_workspace and m_prompts come from
// the privately inherited ParGenFixture.
class TestParGenUndo : public QObject, private ParGenFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyEditUndoesAndRedoes_data();
    void everyEditUndoesAndRedoes();
    void typingIsUndoneInTheFieldFirst();
    void aFieldThatLostTheFocusUndoesAsOneStep();
    void undoneBoxRestoresTheEnablingRules();
    void stepsStartAfreshAtEveryOpening();
    void cancelStillAsksAfterAnUndoneEdit();

private:
    // Looks the widget up by object name and type under m_window through requiredChild.
    template <typename T> T *child(const QString &name) const
    {
        return test_support::requiredChild<T>(*m_window, name);
    }
    // The object name comes from the parameter's parameterInfo entry, where it is stored as
    // Latin-1.
    QWidget *control(Param param) const
    {
        return child<QWidget>(QString::fromLatin1(parameterInfo(param).control));
    }
    // This is null when the parameter's control is not a QLineEdit, such as the multi-line key
    // field, so it is used only for one-line fields.
    QLineEdit *edit(Param param) const { return qobject_cast<QLineEdit *>(control(param)); }
    QAbstractButton *okButton() const { return child<QAbstractButton>(u"Btn_OK"_s); }
    void showWindow();
};

// The file turns the TLS server on so its rows are shown, gives the key two lines and names the
// device Boiler; later tests compare against these values.
void TestParGenUndo::init()
{
    makeWindow();
    // qFatal ends the run, because every test depends on this file.
    if (!test_support::writeAll(
            m_workspace.File_ParGen,
            "<Par_Gen><TLS_Server_Enable>1</TLS_Server_Enable><TLS_Server_Key>K1\nK2"
            "</TLS_Server_Key><Eth_Conn_Device_Name>Boiler</Eth_Conn_Device_Name></Par_Gen>"))
        qFatal("cannot write the fixture");
}

void TestParGenUndo::cleanup()
{
    dropWindow();
}

// Loading before show makes the values come from the file written in init, and waiting until the
// window is active lets key clicks reach the focused widget.
void TestParGenUndo::showWindow()
{
    QVERIFY(m_window->loadForShowing());
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Each row gives a parameter, how it is changed and which redo key is used, so line, octet,
// password, multi-line and check box controls are all covered.
void TestParGenUndo::everyEditUndoesAndRedoes_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<QString>("how"); // "type", "box" (the space bar) or "program" (setText, no focus)
    QTest::addColumn<QString>("redoKey");
    QTest::newRow("one-line field typed") << int(Eth_Conn_Device_Name) << u"type"_s << u"y"_s;
    QTest::newRow("octet typed") << int(Modbus_TCP_Slave_IP1) << u"type"_s << u"shift-z"_s;
    QTest::newRow("password typed") << int(IEC61850_Server_Password) << u"type"_s << u"y"_s;
    QTest::newRow("multi-line field typed") << int(TLS_Server_Key) << u"type"_s << u"shift-z"_s;
    QTest::newRow("box toggled") << int(Modbus_TCP_Slave_EN_GAT) << u"box"_s << u"y"_s;
    QTest::newRow("known-certificates box toggled")
        << int(TLS_Server_Enable_Known_Cert) << u"box"_s << u"shift-z"_s;
    QTest::newRow("multi-line field loaded by the program")
        << int(TLS_Server_Root_Certificate) << u"program"_s << u"y"_s;
    QTest::newRow("one-line field set by the program") << int(NTP_Server_URL) << u"program"_s << u"y"_s;
}

// Records the values before and after one edit, then undoes and redoes twice. The first pair of
// keys goes to the OK button and the second to the window, and the whole value set is compared
// after each key.
void TestParGenUndo::everyEditUndoesAndRedoes()
{
    QFETCH(int, param);
    QFETCH(QString, how);
    QFETCH(QString, redoKey);
    showWindow();
    const ParameterValues loaded = m_window->currentValues();
    QWidget *field = control(Param(param));
    if (how == u"type") {
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, u"71"_s);
    } else if (how == u"box") {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Space);
    } else if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(u"pool.example"_s);
    } else {
        // A field that is not a line edit is taken to be a plain text edit; among the rows, only
        // the root certificate reaches this branch.
        qobject_cast<QPlainTextEdit *>(field)->setPlainText(u"-----BEGIN CERTIFICATE-----\nAB\n"_s);
    }
    // Lets signals queued by setText or the key events reach the window before its values and undo
    // stack are read.
    QCoreApplication::processEvents();
    const ParameterValues edited = m_window->currentValues();
    QVERIFY(edited[param] != loaded[param]);
    QCOMPARE(m_window->undoStack().count(), 1); // one step, however many keys

    // From outside the field, so that the window's steps answer.
    okButton()->setFocus();
    pressUndo(okButton());
    QCOMPARE(m_window->currentValues(), loaded);
    pressRedo(okButton(), redoKey);
    QCOMPARE(m_window->currentValues(), edited);
    // The same keys sent to the window itself must give the same steps, so the shortcut works
    // wherever the focus is.
    pressUndo(m_window);
    QCOMPARE(m_window->currentValues(), loaded);
    pressRedo(m_window, redoKey);
    QCOMPARE(m_window->currentValues(), edited);
}

// A box click makes one window step, and then XY is typed at the end of the name. The typing has
// to be undone in the field before the box changes.
void TestParGenUndo::typingIsUndoneInTheFieldFirst()
{
    showWindow();
    QCheckBox *gateway = qobject_cast<QCheckBox *>(control(Modbus_TCP_Slave_EN_GAT));
    gateway->click();
    QLineEdit *name = edit(Eth_Conn_Device_Name);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, u"XY"_s);
    QCOMPARE(name->text(), u"BoilerXY"_s);

    // The field's own undo first, as long as it has typing of this visit to undo.
    int presses = 0;
    // The loop is capped at five presses so that a field which never returns to Boiler fails the
    // comparison below instead of looping forever; the box must stay checked after every press.
    while (name->text() != u"Boiler"_s && presses < 5) {
        pressUndo(name);
        ++presses;
        QVERIFY(gateway->isChecked());
    }
    QCOMPARE(name->text(), u"Boiler"_s);
    QCOMPARE(m_window->undoStack().count(), 1); // the typing undone in the field leaves no step

    // Then the window's: the box.
    pressUndo(name);
    QVERIFY(!gateway->isChecked());
    QCOMPARE(name->text(), u"Boiler"_s);
    // The focus stays in the name field, so the window's step was reached through the field's
    // shortcut and not by moving the focus.
    QVERIFY(name->hasFocus());
    pressRedo(name, u"y"_s);
    QVERIFY(gateway->isChecked());
}

// XY is typed in the name and then Z in the key. The first Ctrl+Z in the key removes its own Z;
// the second, with nothing of its own left, undoes the name's XY as one window step.
void TestParGenUndo::aFieldThatLostTheFocusUndoesAsOneStep()
{
    showWindow();
    QLineEdit *name = edit(Eth_Conn_Device_Name);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, u"XY"_s);
    auto *key = qobject_cast<QPlainTextEdit *>(control(TLS_Server_Key));
    key->setFocus();
    QVERIFY(!name->hasFocus());
    QTest::keyClicks(key, u"Z"_s);
    pressUndo(key); // the key's own typing
    QCOMPARE(key->toPlainText(), u"K1\nK2"_s);
    QCOMPARE(name->text(), u"BoilerXY"_s);
    pressUndo(key); // the key has nothing left: the name's typing, whole
    QCOMPARE(name->text(), u"Boiler"_s);
    QCOMPARE(key->toPlainText(), u"K1\nK2"_s);

    // Back in the name field the typing undone there is the window's to redo, not the field's.
    name->setFocus();
    pressRedo(name, u"shift-z"_s);
    QCOMPARE(name->text(), u"BoilerXY"_s);
    // New typing gives the field its own undo again, so the first press removes only the 1 and the
    // second goes back to the window's step.
    QTest::keyClicks(name, u"1"_s);
    pressUndo(name);
    QCOMPARE(name->text(), u"BoilerXY"_s);
    pressUndo(name);
    QCOMPARE(name->text(), u"Boiler"_s);
}

// DHCP by cable disables the IEC server address fields, and turning TLS off hides the key. Undoing
// in reverse order must restore each rule in turn, TLS first and then DHCP, and redo must apply
// DHCP again.
void TestParGenUndo::undoneBoxRestoresTheEnablingRules()
{
    showWindow();
    auto *dhcp = qobject_cast<QCheckBox *>(control(Eth_Conn_DHCP_Cable));
    auto *tls = qobject_cast<QCheckBox *>(control(TLS_Server_Enable));
    dhcp->click();
    tls->click();
    QVERIFY(!control(IEC61850_Server_IP1)->isEnabled());
    QVERIFY(!control(TLS_Server_Key)->isVisible());

    pressUndo(m_window);
    QVERIFY(control(TLS_Server_Key)->isVisible());
    QVERIFY(!control(IEC61850_Server_IP1)->isEnabled());
    pressUndo(m_window);
    QVERIFY(control(IEC61850_Server_IP1)->isEnabled());
    pressRedo(m_window, u"y"_s);
    QVERIFY(!control(IEC61850_Server_IP1)->isEnabled());
    QVERIFY(control(TLS_Server_Key)->isVisible());
}

// Escape after a change asks a question, and the answer yes closes the window. The second opening
// must start with an empty undo stack, so Ctrl+Z changes nothing.
void TestParGenUndo::stepsStartAfreshAtEveryOpening()
{
    showWindow();
    QLineEdit *url = edit(NTP_Server_URL);
    url->setText(u"first.example"_s);
    m_prompts->answerNextQuestion(true);
    okButton()->setFocus();
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    // Collects the question shown by Escape so that it is not counted by later checks.
    m_prompts->takeShown();

    showWindow();
    const ParameterValues loaded = m_window->currentValues();
    QVERIFY(m_window->undoStack().count() == 0);
    pressUndo(m_window);
    QCOMPARE(m_window->currentValues(), loaded);
}

// After the box click is undone the values match the file again, yet Escape still asks before
// closing; the answer no keeps the window open.
void TestParGenUndo::cancelStillAsksAfterAnUndoneEdit()
{
    showWindow();
    qobject_cast<QCheckBox *>(control(IEC61850_Server_EN_GAT))->click();
    pressUndo(m_window);
    m_prompts->answerNextQuestion(false);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QCOMPARE(m_prompts->takeShown().size(), 1);
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(TestParGenUndo)
#include "test_pargen_undo.moc"
