#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "common/ui/image_button.h"
#include "support/answering_prompts.h"
#include "update/echo_check.h"
#include "update/ui/boot_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The device at 127.0.0.1, answering every echo at once.
class LoopbackDevice : public update::EchoClient
{
public:
    bool send(const QString &host, const QByteArray &, QString *) override
    {
        m_pending = host == QLatin1String("127.0.0.1");
        return true;
    }
    std::optional<int> takeReply() override
    {
        if (!std::exchange(m_pending, false))
            return std::nullopt;
        return 1016;
    }

private:
    bool m_pending = false;
};

} // namespace

// A whole device update from the main window: compile, the update dialog, the hand-off file and the
// updater stand-in.
class TestUpdateFlow : public QObject
{
    Q_OBJECT

private slots:
    void updateDeviceReachesTheUpdater();
};

void TestUpdateFlow::updateDeviceReachesTheUpdater()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("PROJECTS/Plant/bin"));
    QDir(dir.path()).mkpath(QStringLiteral("MASTER"));
    QFile firmware(dir.filePath(QStringLiteral("MASTER/Sim5183.sim")));
    QVERIFY(firmware.open(QIODevice::WriteOnly));
    firmware.write(QByteArray(512, 'f'));
    firmware.close();

    AnsweringPrompts prompts;
    ConfiguratorApp app(dir.path(), prompts);
    app.windows().setEchoFactories([] { return std::make_unique<LoopbackDevice>(); },
                                   update::eventProcessingClocks());
    TFBoot *boot = &app.windows().boot();
    QVERIFY(boot);
    QVERIFY(QFile::copy(QStringLiteral(CX_STANDIN_EXECUTABLE), boot->updaterPath()));
    qputenv("CX5183_STANDIN_CLOSE_AFTER_MS", "50");
    app.workspace().Conf_Name = QStringLiteral("Plant");
    app.workspace().Conf_Dir = app.workspace().projectDirOf(QStringLiteral("Plant"));
    app.workspace().Set_Files();

    bool dialogShown = false;
    prompts.setRunner([&](QDialog *dialog) {
        dialogShown = dialog == boot;
        dialog->show();
        const char *octets[] = {"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i)
            dialog->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i + 1))
                ->setText(QLatin1String(octets[i]));
        dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(0);
        QTest::mouseClick(dialog->findChild<ImageButton *>(QStringLiteral("Btn_Update")), Qt::LeftButton);
        dialog->hide();
        return int(QDialog::Rejected);
    });
    app.mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_CreateBin"))->click();

    QVERIFY(dialogShown);
    // The update ends with what the updater said: its exit status and its log's verdict.
    const QList<AnsweringPrompts::Shown> shown = prompts.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Information);
    QCOMPARE(shown[0].text, QStringLiteral("The updater ended normally (exit status 0).\nIts log says: OK"));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("PROJECTS/Plant/bin/bank1.bin"))).size(), 2048);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("PROJECTS/Plant/bin/bank2.bin"))).size(), 1079);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Ethernet_Update.xml"))));
    QCOMPARE(app.workspace().Last_IP_Address, QStringLiteral("127.0.0.1"));
    QFile log(dir.filePath(QStringLiteral("Ethernet_Update.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("OK\n"));
}

QTEST_MAIN(TestUpdateFlow)
#include "test_update_flow.moc"
