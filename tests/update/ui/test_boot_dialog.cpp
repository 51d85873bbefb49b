#include "app/workspace.h"
#include "common/ui/image_button.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "update/echo_check.h"
#include "update/ui/boot_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// A device that answers every request at once with the given number of data bytes, or an address the
// client cannot use.
class InstantDevice : public update::EchoClient
{
public:
    explicit InstantDevice(int bytes, bool usable = true) : m_bytes(bytes), m_usable(usable) {}
    bool send(const QString &, const QByteArray &, QString *errorString) override
    {
        if (!m_usable)
            *errorString = QStringLiteral("unusable");
        m_answered = false;
        return m_usable;
    }
    std::optional<int> takeReply() override
    {
        if (m_answered || m_bytes < 0)
            return std::nullopt;
        m_answered = true;
        return m_bytes;
    }

private:
    int m_bytes;
    bool m_usable;
    bool m_answered = false;
};

// Time that passes only when the check pauses or looks at the clock (a millisecond a look), so a device
// that never answers, or answers without data at once, costs no real seconds.
class SteppingClock : public update::EchoClock
{
public:
    qint64 elapsedMs() const override { return ++m_now; }
    void pause(int ms) override { m_now += ms; }

private:
    mutable qint64 m_now = 0;
};

} // namespace

class TestBootDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensWithTheLastAddress_data();
    void opensWithTheLastAddress();
    void dotKeyMovesToTheNextOctet();
    void answeringDeviceGetsTheUpdate();
    void failedChecksChangeNothing_data();
    void failedChecksChangeNothing();
    void missingUpdaterIsReported();
    void unreadableFirmwareStartsNothing_data();
    void unreadableFirmwareStartsNothing();

private:
    QLineEdit *octet(int n) const
    {
        return m_dialog->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(n));
    }
    QStringList octets() const
    {
        return {octet(1)->text(), octet(2)->text(), octet(3)->text(), octet(4)->text()};
    }
    void prepareConfiguration();
    QString firmwarePath() const { return m_workspace.Master_Dir + QStringLiteral("/Sim5183.sim"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    // The device the dialog's echo checks reach in this test.
    update::EchoClientFactory m_device;
    std::unique_ptr<TFBoot> m_dialog;
};

void TestBootDialog::initTestCase()
{
    m_texts.Init_Default_Texts();
}

void TestBootDialog::init()
{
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
    m_device = {};
    m_dialog = std::make_unique<TFBoot>(
        m_workspace, m_workspace, m_workspace, m_texts, *m_prompts, nullptr, [this] { return m_device(); },
        [] { return std::make_unique<SteppingClock>(); });
    m_dialog->Set_Lang();
}

void TestBootDialog::prepareConfiguration()
{
    m_workspace.Conf_Dir = m_workspace.Projects_Dir + QStringLiteral("/Plant");
    QDir().mkpath(m_workspace.Conf_Dir + QStringLiteral("/bin"));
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
    QTest::newRow("blanks around parts")
        << " 10 . 1 . 2 . 3 " << QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s};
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
    m_dialog->show();
    QCOMPARE(octets(), shown);
    QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->currentIndex(), 2);
    QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("CB_Update_Option_Read_Back"))->isChecked());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
    QCOMPARE(m_dialog->size(), QSize(449, 230));
}

void TestBootDialog::dotKeyMovesToTheNextOctet()
{
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    octet(2)->setFocus();
    QTest::keyClick(octet(2), Qt::Key_Period, Qt::NoModifier);
    QVERIFY(octet(3)->hasFocus());
    QCOMPARE(octet(2)->text(), QStringLiteral("168"));
    QVERIFY(octet(3)->hasSelectedText());
    octet(4)->setFocus();
    QTest::keyClick(octet(4), Qt::Key_Period, Qt::NoModifier);
    QVERIFY(octet(4)->hasFocus());
    QCOMPARE(octet(4)->text(), QStringLiteral("205"));
}

void TestBootDialog::answeringDeviceGetsTheUpdate()
{
    prepareConfiguration();
    QVERIFY(QFile::copy(QStringLiteral(CX_STANDIN_EXECUTABLE), m_dialog->updaterPath()));
    qputenv("CX5183_STANDIN_CLOSE_AFTER_MS", "50");
    m_device = [] { return std::make_unique<InstantDevice>(1016); };
    m_dialog->show();
    octet(1)->setText(QStringLiteral("127"));
    octet(2)->setText(QStringLiteral("0"));
    octet(3)->setText(QStringLiteral("0"));
    octet(4)->setText(QStringLiteral("1"));
    m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(2);
    m_dialog->findChild<ImageButton *>(QStringLiteral("Btn_Update"))->click();

    QVERIFY(m_prompts->takeShown().isEmpty());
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
    m_device = [=] { return std::make_unique<InstantDevice>(bytes, usable); };
    m_dialog->show();
    octet(1)->setText(QStringLiteral("300"));
    m_dialog->Btn_UpdateClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(int(shown[0].kind), kind);
    QCOMPARE(shown[0].text, message);
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
}

void TestBootDialog::missingUpdaterIsReported()
{
    prepareConfiguration();
    m_device = [] { return std::make_unique<InstantDevice>(1016); };
    m_dialog->show();
    m_dialog->Btn_UpdateClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("Error!!! The updater program is missing: ")));
    QVERIFY(shown[0].text.endsWith(QStringLiteral("Ethernet_Update")));
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
}

void TestBootDialog::unreadableFirmwareStartsNothing_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("firmware"); // what stands at the firmware's place
    QTest::addColumn<bool>("refused");
    QTest::newRow("firmware and configuration, missing") << 0 << "missing" << true;
    QTest::newRow("firmware only, missing") << 1 << "missing" << true;
    QTest::newRow("firmware only, a folder") << 1 << "folder" << true;
    QTest::newRow("firmware only, unreadable") << 1 << "unreadable" << true;
    QTest::newRow("configuration only, missing") << 2 << "missing" << false;
}

void TestBootDialog::unreadableFirmwareStartsNothing()
{
    QFETCH(int, option);
    QFETCH(QString, firmware);
    QFETCH(bool, refused);
    QVERIFY(QFile::remove(firmwarePath()));
    if (firmware == u"folder")
        QVERIFY(QDir().mkpath(firmwarePath()));
    if (firmware == u"unreadable") {
        QFile file(firmwarePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
        if (file.open(QIODevice::ReadOnly))
            QSKIP("root reads a file without permissions");
    }
    bool echoed = false;
    m_device = [&echoed] {
        echoed = true;
        return std::make_unique<InstantDevice>(-1);
    };
    m_dialog->show();
    m_dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(option);
    m_dialog->Btn_UpdateClick();
    const QList<AnsweringPrompts::Shown> shown = m_prompts->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(echoed, !refused);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Ethernet_Update.xml"))));
    if (!refused) {
        QCOMPARE(shown[0].text, QStringLiteral("Device Not Found!"));
        return;
    }
    QCOMPARE(shown[0].kind, messages::Kind::Error);
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("Firmware file missing or not readable: ") +
                                      QDir::toNativeSeparators(firmwarePath()) + u'\n'),
             qPrintable(shown[0].text));
    QVERIFY(shown[0].text.endsWith(
        QStringLiteral("\nNothing was started. To update the configuration only, choose: Configuration")));
    QCOMPARE(m_workspace.Last_IP_Address, QStringLiteral("192.168.2.205"));
}

QTEST_MAIN(TestBootDialog)
#include "test_boot_dialog.moc"
