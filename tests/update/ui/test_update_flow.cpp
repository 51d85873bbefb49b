#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "cli/cli_runner.h"
#include "common/ui/image_button.h"
#include "support/answering_prompts.h"
#include "support/pdf_text.h"
#include "support/scoped_environment.h"
#include "support/test_files.h"
#include "update/echo_check.h"
#include "update/load_history.h"
#include "update/ui/boot_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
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

// In the update dialog: the device at 127.0.0.1, the first option, and Update pressed.
void updateLoopbackDevice(QDialog *dialog)
{
    const char *octets[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i)
        dialog->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i + 1))
            ->setText(QLatin1String(octets[i]));
    dialog->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(0);
    QTest::mouseClick(dialog->findChild<ImageButton *>(QStringLiteral("Btn_Update")), Qt::LeftButton);
}

} // namespace

// A whole device update from the main window: compile, the update dialog, the hand-off file and the
// updater stand-in.
class TestUpdateFlow : public QObject
{
    Q_OBJECT

private slots:
    void updateDeviceReachesTheUpdater();
    void twoLoadsAreListedComparedAndRestored();
    void failedLoadIsNoLoadAnywhere();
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
    const test_support::ScopedEnvironment quickUpdater("CX5183_STANDIN_CLOSE_AFTER_MS", "50");
    app.workspace().Conf_Name = QStringLiteral("Plant");
    app.workspace().Conf_Dir = app.workspace().projectDirOf(QStringLiteral("Plant"));
    app.workspace().Set_Files();

    bool dialogShown = false;
    prompts.setRunner([&](QDialog *dialog) {
        dialogShown = dialog == boot;
        dialog->show();
        updateLoopbackDevice(dialog);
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

namespace {

void replaceInFile(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QByteArray content = test_support::readAll(path);
    QVERIFY(content.contains(from));
    QVERIFY(test_support::writeAll(path, content.replace(from, to)));
}

// A program folder with the firmware and the worked example as the open configuration Plant, the
// stand-in updater beside the program, told to close its window at once, and a device that answers on
// loopback.
class PlantUnderTest
{
public:
    PlantUnderTest()
    {
        const QString example = QStringLiteral(CX_TEST_DATA_DIR "/compiler/worked_example");
        bool laidOut =
            QDir().mkpath(plant + QStringLiteral("/bin")) &&
            QDir(dir.path()).mkpath(QStringLiteral("MASTER")) &&
            test_support::writeAll(dir.filePath(QStringLiteral("MASTER/Sim5183.sim")), QByteArray(512, 'f'));
        for (const QString &name : QDir(example).entryList(QDir::Files))
            laidOut = laidOut && QFile::copy(example + u'/' + name, plant + u'/' + name);
        app = std::make_unique<ConfiguratorApp>(dir.path(), prompts);
        app->windows().setEchoFactories([] { return std::make_unique<LoopbackDevice>(); },
                                        update::eventProcessingClocks());
        if (!laidOut ||
            !QFile::copy(QStringLiteral(CX_STANDIN_EXECUTABLE), app->windows().boot().updaterPath()))
            qFatal("cannot lay out the plant in %s", qPrintable(dir.path()));
        app->workspace().Conf_Name = QStringLiteral("Plant");
        app->workspace().Conf_Dir = app->workspace().projectDirOf(QStringLiteral("Plant"));
        app->workspace().Set_Files();
    }

    QTemporaryDir dir;
    const QString plant = dir.filePath(QStringLiteral("PROJECTS/Plant"));
    const test_support::ScopedEnvironment quickUpdater{"CX5183_STANDIN_CLOSE_AFTER_MS", "50"};
    AnsweringPrompts prompts;
    std::unique_ptr<ConfiguratorApp> app;
};

void clickItem(QListWidget *list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(list->item(row)).center());
}

} // namespace

// Two loads with a change between them: the main window says when the configuration was last loaded
// and that it changed since, the tool lists both and shows the change between them, and the open
// dialog compares them and restores the first, keeping the replaced files.
void TestUpdateFlow::twoLoadsAreListedComparedAndRestored()
{
    PlantUnderTest fixture;
    const QString &plant = fixture.plant;
    AnsweringPrompts &prompts = fixture.prompts;
    ConfiguratorApp &app = *fixture.app;

    std::function<void(QDialog *)> inOpenDialog;
    QString compared;
    prompts.setRunner([&](QDialog *dialog) {
        dialog->show();
        if (dialog->objectName() == QLatin1String("FBoot")) {
            updateLoopbackDevice(dialog);
        } else if (dialog->objectName() == QLatin1String("FOpenConf")) {
            inOpenDialog(dialog);
        } else if (dialog->objectName() == QLatin1String("FCompare")) {
            compared = dialog->findChild<QPlainTextEdit *>(QStringLiteral("E_Differences"))->toPlainText();
        }
        dialog->hide();
        return int(QDialog::Rejected);
    });
    auto *updateDevice = app.mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_CreateBin"));
    auto *lastLoad = app.mainWindow().findChild<QLabel *>(QStringLiteral("L_Last_Load"));
    const QString parGen = plant + QStringLiteral("/ParGen.xml");

    updateDevice->click();
    QCOMPARE(prompts.takeShown().size(), 1); // the updater's outcome
    replaceInFile(parGen, ">102<", ">103<");
    updateDevice->click();
    QCOMPARE(prompts.takeShown().size(), 1);
    QVERIFY(lastLoad->text().endsWith(QStringLiteral(" to 127.0.0.1; unchanged since")));
    replaceInFile(parGen, ">103<", ">104<");

    // Both loads, the updater's result added to each after its run, are as recorded. A byte changed in
    // a bank the first keeps marks that load in the open dialog's list, the reason as its hint.
    const QList<update::history::Entry> recordedLoads = update::history::listLoads(plant);
    QCOMPARE(recordedLoads.size(), 2);
    QVERIFY(recordedLoads[0].result && recordedLoads[1].result);
    QCOMPARE(runCli({QStringLiteral("history"), plant, QStringLiteral("--verify")}).exitCode, 0);
    QByteArray keptBank = test_support::readAll(recordedLoads[0].path + QStringLiteral("/bin/bank1.bin"));
    keptBank[40] = char(keptBank.at(40) ^ 0x01);
    QVERIFY(test_support::writeAll(recordedLoads[0].path + QStringLiteral("/bin/bank1.bin"), keptBank));

    // The open dialog: both loads listed, newest first; the two compared, then the first restored.
    inOpenDialog = [&](QDialog *open) {
        auto *loads = open->findChild<QListWidget *>(QStringLiteral("ListBox_Loads"));
        QCOMPARE(loads->count(), 2);
        QVERIFY(loads->item(0)->icon().isNull());
        QVERIFY(!loads->item(1)->icon().isNull());
        QVERIFY(loads->item(1)->text().endsWith(QStringLiteral("  files changed since recorded")));
        QCOMPARE(loads->item(1)->toolTip(),
                 QStringLiteral("Changed since this entry was recorded: bin/bank1.bin changed"));
        clickItem(loads, 0);
        clickItem(loads, 1, Qt::ControlModifier);
        QTest::mouseClick(open->findChild<ImageButton *>(QStringLiteral("Btn_Load_Compare")), Qt::LeftButton);
        clickItem(loads, 1);
        prompts.answerNextQuestion(true);
        QTest::mouseClick(open->findChild<ImageButton *>(QStringLiteral("Btn_Load_Restore")), Qt::LeftButton);
        QCOMPARE(loads->count(), 3);
    };
    const QList<update::history::Entry> twoLoads = update::history::listLoads(plant);
    QCOMPARE(twoLoads.size(), 2);
    const QByteArray replaced = test_support::readAll(parGen);
    app.mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_Open"))->click();
    QVERIFY2(compared.contains(QStringLiteral("ParGen.xml: IEC61850 Server \u203A Port: 102 -> 103")),
             qPrintable(compared));
    const QList<AnsweringPrompts::Shown> shown = prompts.takeShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, messages::Kind::Question);
    QCOMPARE(shown[1].kind, messages::Kind::Information);
    QCOMPARE(test_support::readAll(parGen),
             test_support::readAll(twoLoads[0].path + QStringLiteral("/ParGen.xml")));
    const QList<update::history::Entry> entries = update::history::listLoads(plant);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[2].description->kind, update::history::Kind::Kept);
    QCOMPARE(test_support::readAll(entries[2].path + QStringLiteral("/ParGen.xml")), replaced);
    // The device holds the second load; the files now are the first's.
    const QString moment =
        twoLoads[1].description->utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(lastLoad->text(), QStringLiteral("Last loaded %1 to 127.0.0.1; changed since").arg(moment));

    // The tool lists both loads and shows the change between them.
    CliRun run = runCli({QStringLiteral("history"), plant});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(twoLoads[0].name + QStringLiteral("  ")));
    QVERIFY(run.out.contains(u'\n' + twoLoads[1].name + QStringLiteral("  ")));
    run = runCli({QStringLiteral("diff"), twoLoads[0].path, twoLoads[1].path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.contains(QStringLiteral("ParGen.xml: IEC61850 Server \u203A Port: 102 -> 103\n")),
             qPrintable(run.out));
}

namespace {

// The first page of a PDF as a reader copies its text out, each run of white space one blank.
QString firstPdfPage(const QString &file)
{
    return test_support::pdfText(file, {QStringLiteral("-l"), QStringLiteral("1")}).simplified();
}

// The whole PDF's text, as firstPdfPage.
QString pdfText(const QString &file)
{
    return test_support::pdfText(file).simplified();
}

// Page 1 says statement before anything of the report's own (its title).
void checkPageOneStartsWith(const QString &pdf, const QString &statement)
{
    const QString page = firstPdfPage(pdf);
    const qsizetype at = page.indexOf(statement);
    QVERIFY2(at >= 0, qPrintable(page.left(600)));
    QVERIFY2(at < page.indexOf(QStringLiteral("Commissioning report")), qPrintable(page.left(600)));
}

} // namespace

// With the stand-in ending in failure, the update's box is an error and the main window, check, history
// and a report made right after say that the last load failed, none that it loaded; the open dialog lists
// the load as failed and reports it as sent but failed. A following successful load makes them all say
// loaded again.
void TestUpdateFlow::failedLoadIsNoLoadAnywhere()
{
    PlantUnderTest fixture;
    const QTemporaryDir &dir = fixture.dir;
    const QString &plant = fixture.plant;
    AnsweringPrompts &prompts = fixture.prompts;
    ConfiguratorApp &app = *fixture.app;
    std::function<void(QDialog *)> inOpenDialog;
    prompts.setRunner([&](QDialog *dialog) {
        dialog->show();
        if (dialog->objectName() == QLatin1String("FBoot"))
            updateLoopbackDevice(dialog);
        else if (dialog->objectName() == QLatin1String("FOpenConf"))
            inOpenDialog(dialog);
        dialog->hide();
        return int(QDialog::Rejected);
    });
    auto *updateDevice = app.mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_CreateBin"));
    auto *lastLoad = app.mainWindow().findChild<QLabel *>(QStringLiteral("L_Last_Load"));
    const QColor normalColour = lastLoad->palette().color(QPalette::WindowText);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QStringList report{QStringLiteral("report"), plant, QStringLiteral("-o"), pdf};
    const QString failure = QStringLiteral("failed: exit status 3, ERROR flash write failed");

    {
        const test_support::ScopedEnvironment failing("CX5183_STANDIN_EXIT_CODE", "3");
        const test_support::ScopedEnvironment verdict("CX5183_STANDIN_LOG_LINE", "ERROR flash write failed");
        updateDevice->click();
    }
    QList<AnsweringPrompts::Shown> shown = prompts.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Error);
    const update::history::Entry failed = update::history::listLoads(plant).at(0);
    const QString failedMoment =
        failed.description->utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(lastLoad->text(), QStringLiteral("The last load, on %1, %2").arg(failedMoment, failure));
    QVERIFY(lastLoad->palette().color(QPalette::WindowText) != normalColour);

    CliRun run = runCli({QStringLiteral("check"), plant});
    QVERIFY2(run.out.contains(failure + u'\n'), qPrintable(run.out));
    QVERIFY(!run.out.contains(QStringLiteral("since the last")));
    run = runCli({QStringLiteral("history"), plant});
    QVERIFY2(run.out.contains(
                 QStringLiteral("  failed  updater: ended (exit status 3): ERROR flash write failed\n")),
             qPrintable(run.out));
    QVERIFY(run.out.contains(failure + u'\n'));
    QVERIFY(!run.out.contains(QStringLiteral("Last successful load")));
    run = runCli(report);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(
        run.out.contains(QStringLiteral("Never loaded into a device successfully: one attempt failed, on ")),
        qPrintable(run.out));
    checkPageOneStartsWith(
        pdf, QStringLiteral("Never loaded into a device successfully: one attempt failed, on "));
    QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("The last load, on %1, %2").arg(failedMoment, failure)),
             qPrintable(text.right(800)));
    QVERIFY(!text.contains(QStringLiteral("loaded into the device at")));
    QVERIFY(!text.contains(QStringLiteral("Last loaded")));

    // The open dialog lists the load as failed, and its report says what it sent and how it ended.
    const QString loadPdf = dir.filePath(QStringLiteral("load.pdf"));
    inOpenDialog = [&](QDialog *open) {
        auto *loads = open->findChild<QListWidget *>(QStringLiteral("ListBox_Loads"));
        QCOMPARE(loads->count(), 1);
        QVERIFY2(loads->item(0)->text().contains(QStringLiteral("127.0.0.1  failed")),
                 qPrintable(loads->item(0)->text()));
        clickItem(loads, 0);
        prompts.answerNextFile(loadPdf);
        open->findChild<QAction *>(QStringLiteral("A_Load_Report"))->trigger();
    };
    app.mainWindow().findChild<ImageButton *>(QStringLiteral("Btn_Open"))->click();
    QCOMPARE(prompts.takeShown().size(), 0);
    checkPageOneStartsWith(loadPdf, QStringLiteral("These files were sent to the device at 127.0.0.1 on "));
    QVERIFY(firstPdfPage(loadPdf).contains(QStringLiteral(", but the load %1").arg(failure)));

    // A successful load: loaded again everywhere.
    updateDevice->click();
    shown = prompts.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, messages::Kind::Information);
    const update::history::Entry done = update::history::listLoads(plant).at(1);
    const QString doneMoment =
        done.description->utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(lastLoad->text(),
             QStringLiteral("Last loaded %1 to 127.0.0.1; unchanged since").arg(doneMoment));
    QCOMPARE(lastLoad->palette().color(QPalette::WindowText), normalColour);
    run = runCli({QStringLiteral("check"), plant});
    QVERIFY2(!run.out.contains(QStringLiteral("the last load")), qPrintable(run.out));
    run = runCli({QStringLiteral("history"), plant});
    QVERIFY2(
        run.out.endsWith(QStringLiteral("Last successful load %1; the project files are unchanged since.\n")
                             .arg(done.name)),
        qPrintable(run.out));
    QCOMPARE(runCli(report).exitCode, 0);
    checkPageOneStartsWith(pdf, QStringLiteral("These files were loaded into the device at 127.0.0.1 on "));
    text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Last loaded %1 to 127.0.0.1; unchanged since").arg(doneMoment)));
    QVERIFY(!text.contains(QStringLiteral("The last load")));

    // Edited since: page 1 says the files are not what the device runs.
    replaceInFile(plant + QStringLiteral("/ParGen.xml"), ">102<", ">103<");
    QCOMPARE(runCli(report).exitCode, 0);
    checkPageOneStartsWith(
        pdf, QStringLiteral(
                 "Not what the device runs: the project files changed since the last successful load on "));
    QVERIFY(firstPdfPage(pdf).contains(QStringLiteral("(ParGen.xml)")));
}

QTEST_MAIN(TestUpdateFlow)
#include "test_update_flow.moc"
