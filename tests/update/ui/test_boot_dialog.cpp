#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "support/child_processes.h"
#include "support/failing_device.h"
#include "support/scoped_environment.h"
#include "support/test_files.h"
#include "support/unprivileged_run.h"
#include "update/echo_check.h"
#include "update/echo_fakes.h"
#include "update/load_history.h"
#include "update/ui/boot_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {} // namespace

class TestBootDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheLastAddress_data();
    void opensWithTheLastAddress();
    void dotKeyMovesToTheNextOctet();
    void answeringDeviceGetsTheUpdate();
    void failedChecksChangeNothing_data();
    void failedChecksChangeNothing();
    void missingUpdaterIsReported();
    void everyHandOffIsRecorded();
    void unsavedRecordStartsNothing();
    void unreadableFirmwareStartsNothing_data();
    void unreadableFirmwareStartsNothing();
    void firmwareHintFollowsTheOptions();
    void checkSaysWhatItDoesAndStops_data();
    void checkSaysWhatItDoesAndStops();
    void updaterResultIsStated_data();
    void updaterResultIsStated();
    void updaterStillRunningIsStated();
    void updaterThatCannotStartIsStated();
    void updaterEndedBySignalIsStated();

private:
    // n runs from 1 to 4, matching the edits E_IP1 to E_IP4.
    QLineEdit *octet(int n) const
    {
        return m_dialog->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(n));
    }
    QStringList octets() const
    {
        return {octet(1)->text(), octet(2)->text(), octet(3)->text(), octet(4)->text()};
    }
    void prepareConfiguration();
    // Sets a variable of the updater stand-in for this test function only.
    void setEnvironment(const char *name, const QByteArray &value);
    QString firmwarePath() const { return m_workspace.Master_Dir + QStringLiteral("/Sim5183.sim"); }
    QLabel *status() const { return m_dialog->findChild<QLabel *>(QStringLiteral("L_Status")); }
    QLabel *firmwareHint() const { return m_dialog->findChild<QLabel *>(QStringLiteral("L_Firmware_Hint")); }
    ImageButton *button(const char *name) const
    {
        return m_dialog->findChild<ImageButton *>(QLatin1String(name));
    }
    // The configuration's banks and the stand-in in the updater's place, the dialog open at 127.0.0.1
    // with the configuration only chosen, so that the stand-in finds a sound hand-off.
    void prepareUpdateTo127();
    // Clicks Update and returns the one message it ends with.
    AnsweringPrompts::Shown updateAndTakeMessage();

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    // The device the dialog's echo checks reach in this test.
    update::EchoClientFactory m_device;
    std::unique_ptr<TFBoot> m_dialog;
    // What the test does while an echo check waits.
    std::function<void()> m_duringPause;
    // The stand-in's settings of one test function, given back in cleanup.
    std::vector<std::unique_ptr<test_support::ScopedEnvironment>> m_environment;
};

void TestBootDialog::initTestCase()
{
    m_texts.Init_Default_Texts();
}

void TestBootDialog::init()
{
    // A new temporary folder for each test, so no file written by one test reaches the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace();
    m_workspace.setProgramDir(m_dir->path());
    m_workspace.SW_Code = QStringLiteral("CX5183");
    m_workspace.Last_IP_Address = QStringLiteral("192.168.2.205");
    // The firmware the program is delivered with.
    QVERIFY(QDir().mkpath(m_workspace.Master_Dir));
    QFile firmware(firmwarePath());
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write("firmware");
    firmware.close();
    m_prompts = std::make_unique<AnsweringPrompts>();
    // Empty until a test sets it; calling an empty std::function throws, so each test that reaches
    // the echo check sets it first.
    m_device = {};
    // The factories capture this, so whatever a test later puts in m_device or m_duringPause
    // applies to the dialog already built.
    m_dialog = std::make_unique<TFBoot>(
        m_workspace, m_workspace, m_workspace, m_texts, *m_prompts, nullptr, [this] { return m_device(); },
        [this] { return std::make_unique<test_support::SteppingClock>(m_duringPause); });
    m_dialog->Set_Lang();
}

void TestBootDialog::cleanup()
{
    // The callback may capture the finished test's locals by reference, so it is cleared before
    // they are gone.
    m_duringPause = {};
    // The latest first, so a variable set twice ends as it was before the first.
    while (!m_environment.empty())
        m_environment.pop_back();
}

void TestBootDialog::setEnvironment(const char *name, const QByteArray &value)
{
    m_environment.push_back(std::make_unique<test_support::ScopedEnvironment>(name, value));
}

void TestBootDialog::prepareUpdateTo127()
{
    prepareConfiguration();
    QVERIFY(QFile::copy(QStringLiteral(CX_STANDIN_EXECUTABLE), m_dialog->updaterPath()));
    setEnvironment("CX5183_STANDIN_CLOSE_AFTER_MS", "50");
    // A device that answers at once, with data.
    m_device = [] { return std::make_unique<test_support::InstantDevice>(1016); };
    m_dialog->show();
    const char *octets[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i)
        octet(i + 1)->setText(QLatin1String(octets[i]));
    m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(2);
}

AnsweringPrompts::Shown TestBootDialog::updateAndTakeMessage()
{
    QTest::mouseClick(button("Btn_Update"), Qt::LeftButton);
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    // More or fewer than one message is turned into an error naming the count, so the caller's
    // comparison fails with a readable text.
    if (shown.size() != 1)
        return {messages::Kind::Error, QStringLiteral("%1 messages").arg(shown.size())};
    return shown[0];
}

void TestBootDialog::prepareConfiguration()
{
    m_workspace.Conf_Dir = m_workspace.Projects_Dir + QStringLiteral("/Plant");
    QDir().mkpath(m_workspace.Conf_Dir + QStringLiteral("/bin"));
    // Bank 1 is 2048 zero bytes, with byte 0 set to 1 and a little-endian 1 in bytes 2044 to 2047.
    QByteArray bank(2048, '\0');
    bank[0] = 1;
    qToLittleEndian<quint32>(1, bank.data() + 2044);
    QFile bank1(m_workspace.Conf_Dir + QStringLiteral("/bin/bank1.bin"));
    QVERIFY(bank1.open(QIODevice::WriteOnly));
    bank1.write(bank);
    QFile bank2(m_workspace.Conf_Dir + QStringLiteral("/bin/bank2.bin"));
    QVERIFY(bank2.open(QIODevice::WriteOnly));
    bank2.write(QByteArray(1079, '\0'));
}

void TestBootDialog::opensWithTheLastAddress_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("default") << "192.168.2.205" << QStringList{u"192"_s, u"168"_s, u"2"_s, u"205"_s};
    // Blanks around each part are ignored.
    QTest::newRow("blanks around parts")
        << " 10 . 1 . 2 . 3 " << QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s};
    // Any count of parts other than four leaves every edit at 0.
    QTest::newRow("three parts keep the edits") << "10.0.0" << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    QTest::newRow("five parts keep the edits") << "1.2.3.4.5" << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    QTest::newRow("empty keeps the edits") << "" << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
}

void TestBootDialog::opensWithTheLastAddress()
{
    QFETCH(QString, last);
    QFETCH(QStringList, shown);
    m_workspace.Last_IP_Address = last;
    m_workspace.Update_Option = 2;
    m_workspace.Read_Back = false;
    // Showing the dialog reads the address, option and read-back flag from the workspace.
    m_dialog->show();
    QCOMPARE(octets(), shown);
    QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->currentIndex(), 2);
    QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("CB_Update_Option_Read_Back"))->isChecked());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
    QCOMPARE(m_dialog->size(), QSize(449, 330));
}

void TestBootDialog::dotKeyMovesToTheNextOctet()
{
    m_dialog->show();
    // The window is made active so that setFocus and key clicks reach the edits.
    QApplication::setActiveWindow(m_dialog.get());
    octet(2)->setFocus();
    // A period in the second octet moves focus to the third and selects its text, and the period
    // is not typed into the edit.
    QTest::keyClick(octet(2), Qt::Key_Period, Qt::NoModifier);
    QVERIFY(octet(3)->hasFocus());
    QCOMPARE(octet(2)->text(), QStringLiteral("168"));
    QVERIFY(octet(3)->hasSelectedText());
    octet(4)->setFocus();
    // In the fourth octet, a period leaves focus and text as they were.
    QTest::keyClick(octet(4), Qt::Key_Period, Qt::NoModifier);
    QVERIFY(octet(4)->hasFocus());
    QCOMPARE(octet(4)->text(), QStringLiteral("205"));
}

void TestBootDialog::answeringDeviceGetsTheUpdate()
{
    prepareUpdateTo127();
    const AnsweringPrompts::Shown message = updateAndTakeMessage();
    QCOMPARE(message.kind, messages::Kind::Information);
    QCOMPARE(message.text, QStringLiteral("The updater ended normally (exit status 0).\nIts log says: OK"));
    // After a hand-off, the address and option are remembered in the workspace.
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("127.0.0.1"));
    QCOMPARE(m_workspace.Update_Option, 2);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
    QFile log(m_dir->filePath(QStringLiteral("Ethernet_Update.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("OK\n"));
    QVERIFY(m_dialog->isVisible());
}

void TestBootDialog::failedChecksChangeNothing_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // The first column is the fake's reply size: -1 means no reply at all and 0 a reply without
    // data.
    QTest::newRow("silent device") << -1 << true << int(messages::Kind::Warning) << "Device Not Found!";
    QTest::newRow("reply without data") << 0 << true << int(messages::Kind::Warning) << "Device Not Found!";
    QTest::newRow("unusable address")
        << 0 << false << int(messages::Kind::Error) << "Error!!! Check the Ip Address";
}

void TestBootDialog::failedChecksChangeNothing()
{
    QFETCH(int, bytes);
    QFETCH(bool, usable);
    QFETCH(int, kind);
    QFETCH(QString, message);
    m_device = [=] { return std::make_unique<test_support::InstantDevice>(bytes, usable); };
    m_dialog->show();
    // 300 is typed in every row. The first two rows still end at "Device Not Found!", so the
    // fake's usable flag, not the dialog, decides which address is refused.
    octet(1)->setText(QStringLiteral("300"));
    m_dialog->Btn_UpdateClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(int(shown[0].kind), kind);
    QCOMPARE(shown[0].text, message);
    // A failed check remembers nothing and writes no hand-off.
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
}

void TestBootDialog::missingUpdaterIsReported()
{
    // No updater is copied into place.
    prepareConfiguration();
    m_device = [] { return std::make_unique<test_support::InstantDevice>(1016); };
    m_dialog->show();
    m_dialog->Btn_UpdateClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("Error!!! The updater program is missing: ")));
    QVERIFY(shown[0].text.endsWith(QStringLiteral("Ethernet_Update")));
    // The hand-off is written before the updater is looked for, so it exists although nothing was
    // started.
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
}

void TestBootDialog::everyHandOffIsRecorded()
{
    prepareUpdateTo127();
    auto *note = m_dialog->findChild<QLineEdit *>(QStringLiteral("E_Load_Note"));
    // The note typed here is stored with the load.
    QTest::keyClicks(note, QStringLiteral("after the pump swap"));
    QCOMPARE(updateAndTakeMessage().kind, messages::Kind::Information);
    QCOMPARE(note->text(), QString()); // the next load needs a reason of its own
    QList<update::history::Entry> loads = update::history::listLoads(m_workspace.Conf_Dir);
    QCOMPARE(loads.size(), 1);
    const QString first = loads[0].path;
    QCOMPARE(loads[0].description->note, QStringLiteral("after the pump swap"));
    QCOMPARE(loads[0].description->deviceAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(loads[0].description->updateOption, 2);
    QCOMPARE(loads[0].result->outcome, QStringLiteral("ended"));
    QCOMPARE(loads[0].result->detail, QStringLiteral("OK"));
    // What was handed over, byte for byte.
    const QString handoff = m_dir->filePath(QStringLiteral("Ethernet_Update.xml"));
    // The record keeps the hand-off exactly as the updater was given it.
    QCOMPARE(test_support::readAll(first + QStringLiteral("/Ethernet_Update.xml")),
             test_support::readAll(handoff));
    for (const char *bank : {"bin/bank1.bin", "bin/bank2.bin"})
        QCOMPARE(test_support::readAll(first + u'/' + QLatin1String(bank)),
                 test_support::readAll(m_workspace.Conf_Dir + u'/' + QLatin1String(bank)));
    // A snapshot of the first load's files, to prove later hand-offs leave them alone.
    QMap<QString, QByteArray> before;
    for (const QFileInfo &file : QDir(first).entryInfoList(QDir::Files))
        before.insert(file.fileName(), test_support::readAll(file.filePath()));

    // The next hand-offs, within the same second or not, get loads of their own; a firmware-only one
    // records no banks. The first stays as it was.
    m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
    QCOMPARE(updateAndTakeMessage().kind, messages::Kind::Information);
    loads = update::history::listLoads(m_workspace.Conf_Dir);
    QCOMPARE(loads.size(), 2);
    QCOMPARE(loads[1].description->updateOption, 1);
    QVERIFY(!QFileInfo::exists(loads[1].path + QStringLiteral("/bin")));
    QVERIFY(loads[1].result);
    QMap<QString, QByteArray> after;
    for (const QFileInfo &file : QDir(first).entryInfoList(QDir::Files))
        after.insert(file.fileName(), test_support::readAll(file.filePath()));
    QCOMPARE(after, before);
}

void TestBootDialog::unsavedRecordStartsNothing()
{
    prepareUpdateTo127();
    // Saving the record fails, so the hand-off must not be written.
    m_dialog->setSaveDevice(test_support::failingDevice(3, QStringLiteral("No space left on device")));
    const AnsweringPrompts::Shown message = updateAndTakeMessage();
    QCOMPARE(message.kind, messages::Kind::Error);
    // The message names the folder under history that could not be written, and ends with the
    // device's reason.
    QVERIFY2(message.text.startsWith(u"Error! The record of this load cannot be saved, so the device was not "
                                     u"updated: "_s +
                                     QDir::toNativeSeparators(m_workspace.Conf_Dir + u"/history/"_s)),
             qPrintable(message.text));
    QVERIFY(message.text.endsWith(u"\nNo space left on device"_s));
    QVERIFY(update::history::listLoads(m_workspace.Conf_Dir).isEmpty());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.log")))); // never started
}

void TestBootDialog::unreadableFirmwareStartsNothing_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("firmware"); // what stands at the firmware's place
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason"); // the message's second line
    const QString missing = u"No such file or directory"_s;
    QTest::newRow("firmware and configuration, missing") << 0 << "missing" << true << missing;
    QTest::newRow("firmware only, missing") << 1 << "missing" << true << missing;
    QTest::newRow("firmware only, a folder") << 1 << "folder" << true << u"a folder"_s;
    QTest::newRow("firmware only, unreadable") << 1 << "unreadable" << true << u"Permission denied"_s;
    // Configuration only needs no firmware, so the check goes on to the silent device.
    QTest::newRow("configuration only, missing") << 2 << "missing" << false << QString();
}

void TestBootDialog::unreadableFirmwareStartsNothing()
{
    QFETCH(int, option);
    QFETCH(QString, firmware);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    // Root reads a file without read permission: that row runs as the user nobody.
    if (firmware == u"unreadable" && test_support::ranAsUnprivilegedChild())
        return;
    QVERIFY(QFile::remove(firmwarePath()));
    if (firmware == u"folder")
        QVERIFY(QDir().mkpath(firmwarePath()));
    if (firmware == u"unreadable") {
        QFile file(firmwarePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // With all permissions removed, the open below proves the file cannot be read.
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
        QVERIFY(!file.open(QIODevice::ReadOnly));
    }
    bool echoed = false;
    // echoed shows whether the dialog got as far as the echo check.
    m_device = [&echoed] {
        echoed = true;
        return std::make_unique<test_support::InstantDevice>(-1);
    };
    m_dialog->show();
    m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(option);
    m_dialog->Btn_UpdateClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    // A firmware refusal comes before the echo: no client is made.
    QCOMPARE(echoed, !refused);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
    if (!refused) {
        QCOMPARE(shown[0].text, QStringLiteral("Device Not Found!"));
        return;
    }
    QCOMPARE(shown[0].kind, messages::Kind::Error);
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("Firmware file missing or not readable: ") +
                                      QDir::toNativeSeparators(firmwarePath()) + u'\n' + reason + u'\n'),
             qPrintable(shown[0].text));
    // The message ends by naming the option that still works without firmware.
    QVERIFY(shown[0].text.endsWith(
        QStringLiteral("\nNothing was started. To update the configuration only, choose: Configuration")));
    // A refused update remembers no address.
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
}

void TestBootDialog::firmwareHintFollowsTheOptions()
{
    const QString hint =
        QStringLiteral("The firmware file is missing: \"Configuration\" loads the settings only.");
    auto *options = m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"));
    m_dialog->show();
    // With the firmware in place, the hint is hidden.
    QVERIFY(!firmwareHint()->isVisible());

    QVERIFY(QFile::remove(firmwarePath()));
    // Hiding and showing again makes the dialog re-read Update_Option and look for the firmware
    // anew.
    m_dialog->hide();
    m_workspace.Update_Option = 0;
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    // The remembered option stays chosen; the hint says why it will be refused and what loads anyway.
    QCOMPARE(options->currentIndex(), 0);
    QVERIFY(firmwareHint()->isVisible());
    QCOMPARE(firmwareHint()->text(), hint);

    options->setFocus();
    const struct
    {
        Qt::Key key;
        int index;
        bool hinted;
    } steps[] = {{Qt::Key_Down, 1, true}, {Qt::Key_Down, 2, false}, {Qt::Key_Up, 1, true}};
    for (const auto &step : steps) {
        QTest::keyClick(options, step.key);
        QCOMPARE(options->currentIndex(), step.index);
        QCOMPARE(firmwareHint()->isVisible(), step.hinted);
    }

    // The firmware put in place while the dialog is open: the next choice finds it.
    QFile firmware(firmwarePath());
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write("firmware");
    firmware.close();
    // Going back to option 0 looks for the file again and finds it, so the hint is hidden.
    QTest::keyClick(options, Qt::Key_Up);
    QCOMPARE(options->currentIndex(), 0);
    QVERIFY(!firmwareHint()->isVisible());
}

void TestBootDialog::checkSaysWhatItDoesAndStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop button") << "click";
    QTest::newRow("Esc key") << "escape";
    QTest::newRow("close box") << "close";
}

void TestBootDialog::checkSaysWhatItDoesAndStops()
{
    QFETCH(QString, how);
    prepareConfiguration();
    int asked = 0;
    // asked counts the echo clients made.
    m_device = [&asked] {
        ++asked;
        return std::make_unique<test_support::InstantDevice>(-1); // silent: only a stop ends the check early
    };
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    const char *octets[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i)
        octet(i + 1)->setText(QLatin1String(octets[i]));

    QString statusWhileChecking;
    bool onlyStopOffered = false;
    int pauses = 0;
    // Acts on the third pause, while the check is waiting. It records the status and which
    // controls are usable, then stops the check in the row's way.
    m_duringPause = [&] {
        if (++pauses != 3)
            return;
        statusWhileChecking = status()->text();
        onlyStopOffered = button("Btn_Stop")->isVisible() && button("Btn_Stop")->isEnabled() &&
                          !button("Btn_Update")->isEnabled() && !button("Btn_Cancel")->isEnabled() &&
                          !octet(1)->isEnabled();
        if (how == u"click")
            QTest::mouseClick(button("Btn_Stop"), Qt::LeftButton);
        else if (how == u"escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            m_dialog->close();
    };
    // The click returns only once the check has ended.
    QTest::mouseClick(button("Btn_Update"), Qt::LeftButton);

    QCOMPARE(statusWhileChecking, QStringLiteral("Checking that 127.0.0.1 answers\u2026"));
    QVERIFY(onlyStopOffered);
    // Stopped at once: no box about a silent device, nothing written, nothing remembered.
    QCOMPARE(pauses, 3);
    QCOMPARE(asked, 1);
    QVERIFY(m_prompts->takeShown().isEmpty());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(status()->text(), QStringLiteral("Check stopped. Nothing was loaded."));
    QVERIFY(!button("Btn_Stop")->isVisible());
    QVERIFY(button("Btn_Update")->isEnabled());
    QVERIFY(octet(1)->isEnabled());
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.log"))));

    // Once the check is over, Esc closes the dialog again.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
}

void TestBootDialog::updaterResultIsStated_data()
{
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<QByteArray>("logLine");
    QTest::addColumn<bool>("writesLog");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int information = int(messages::Kind::Information);
    // A load that the updater ended with another status failed: the box is an error.
    const int error = int(messages::Kind::Error);
    QTest::newRow("exit 0, its verdict") << QByteArray() << QByteArray() << true << information
                                         << "The updater ended normally (exit status 0).\nIts log says: OK";
    QTest::newRow("exit 3 is shown as the number")
        << QByteArray("3") << QByteArray() << true << error
        << "The updater ended with exit status 3.\nIts log says: OK";
    // Without a log from this run, the report has no line quoting it.
    QTest::newRow("exit 255 is shown as the number")
        << QByteArray("255") << QByteArray() << false << error << "The updater ended with exit status 255.";
    // Trailing blanks are removed from the verdict.
    QTest::newRow("the log's last line is the verdict")
        << QByteArray("2") << QByteArray("Transfer failed at block 7  ") << true << error
        << "The updater ended with exit status 2.\nIts log says: Transfer failed at block 7";
    // ESC and TAB are escaped, and the final CR is dropped as part of the line end.
    QTest::newRow("control characters escaped")
        << QByteArray() << QByteArray("\x1b[2Jcleared\tscreen\r") << true << information
        << "The updater ended normally (exit status 0).\nIts log says: \\x1b[2Jcleared\\tscreen";
    // 300 characters become 199 plus an ellipsis.
    QTest::newRow("a long verdict cut")
        << QByteArray() << QByteArray(300, 'x') << true << information
        << QStringLiteral("The updater ended normally (exit status 0).\nIts log says: ") +
               QString(199, u'x') + QChar(0x2026);
    // The log is quoted, never read for the outcome: only the exit status decides it.
    QTest::newRow("exit 0 with an error in its log")
        << QByteArray() << QByteArray("ERROR flash write failed") << true << information
        << "The updater ended normally (exit status 0).\nIts log says: ERROR flash write failed";
    QTest::newRow("exit 3 with a success in its log")
        << QByteArray("3") << QByteArray("OK") << true << error
        << "The updater ended with exit status 3.\nIts log says: OK";
    QTest::newRow("an older log ignored") << QByteArray() << QByteArray() << false << information
                                          << "The updater ended normally (exit status 0).";
}

void TestBootDialog::updaterResultIsStated()
{
    QFETCH(QByteArray, exitCode);
    QFETCH(QByteArray, logLine);
    QFETCH(bool, writesLog);
    QFETCH(int, kind);
    QFETCH(QString, message);
    prepareUpdateTo127();
    // The log of an earlier run stands beside the updater; only one written in this run counts.
    const QString logPath = m_dir->filePath(QStringLiteral("Ethernet_Update.log"));
    QFile oldLog(logPath);
    QVERIFY(oldLog.open(QIODevice::WriteOnly));
    oldLog.write("REFUSED: an earlier run\n");
    // Dated an hour back, before the run starts.
    QVERIFY(
        oldLog.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    oldLog.close();
    if (!exitCode.isEmpty())
        setEnvironment("CX5183_STANDIN_EXIT_CODE", exitCode);
    if (!logLine.isEmpty())
        setEnvironment("CX5183_STANDIN_LOG_LINE", logLine);
    if (!writesLog)
        setEnvironment("CX5183_STANDIN_NO_LOG", "1");

    const AnsweringPrompts::Shown shown = updateAndTakeMessage();
    QCOMPARE(shown.text, message);
    QCOMPARE(int(shown.kind), kind);
    // The history keeps the outcome the box shows.
    const QList<update::history::Entry> loads = update::history::listLoads(m_workspace.Conf_Dir);
    QCOMPARE(loads.size(), 1);
    // The recorded outcome matches the box: Information means Done and Error means Failed.
    QCOMPARE(update::history::outcomeOf(loads[0].result), kind == int(messages::Kind::Information)
                                                              ? update::history::Outcome::Done
                                                              : update::history::Outcome::Failed);
    // The status line keeps the outcome once the message is gone.
    QCOMPARE(status()->text(), message.section(u'\n', 0, 0));
    QVERIFY(m_dialog->isVisible());
}

void TestBootDialog::updaterStillRunningIsStated()
{
    prepareUpdateTo127();
    m_dialog->setUpdaterWaitLimit(std::chrono::milliseconds(2000));
    setEnvironment("CX5183_STANDIN_CLOSE_AFTER_MS", "3000");
    const AnsweringPrompts::Shown shown = updateAndTakeMessage();
    QCOMPARE(shown.kind, messages::Kind::Warning);
    QCOMPARE(shown.text,
             QStringLiteral("The updater is still running after 2 seconds.\nThe Configurator no longer "
                            "waits for it; its own window shows how the update goes."));
    QCOMPARE(status()->text(), QStringLiteral("The updater is still running after 2 seconds."));
    test_support::awaitLeftoverChildren();
}

void TestBootDialog::updaterThatCannotStartIsStated()
{
    prepareUpdateTo127();
    // Not even root may run a file that nobody may execute.
    QVERIFY(QFile::setPermissions(m_dialog->updaterPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const AnsweringPrompts::Shown shown = updateAndTakeMessage();
    QCOMPARE(shown.kind, messages::Kind::Error);
    const QStringList lines = shown.text.split(u'\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("The updater could not be started."));
    QCOMPARE(lines[1], QDir::toNativeSeparators(m_dialog->updaterPath()));
    QVERIFY2(lines[2].contains(QStringLiteral("Permission denied")), qPrintable(lines[2]));
    QCOMPARE(status()->text(), lines[0]);
}

void TestBootDialog::updaterEndedBySignalIsStated()
{
    prepareUpdateTo127();
    // An updater that is killed before it can give an exit status.
    QFile::remove(m_dialog->updaterPath());
    QFile script(m_dialog->updaterPath());
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The shell kills itself with SIGKILL, so it ends with no exit status.
    script.write("#!/bin/sh\nkill -KILL $$\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const AnsweringPrompts::Shown shown = updateAndTakeMessage();
    QCOMPARE(shown.kind, messages::Kind::Error);
    QCOMPARE(shown.text, QStringLiteral("The updater ended abnormally, without an exit status."));
}

QTEST_MAIN(TestBootDialog)
#include "test_boot_dialog.moc"
