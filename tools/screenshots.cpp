// Review tool: renders every window of the Configurator, and every page of the software options, in
// every shipped language to PNG files in one folder, on whatever platform Qt runs (tools/screenshots.sh
// runs it offscreen). The windows are those of a fresh program folder with one configuration: empty, or
// a copy of the project files of SAMPLE_DIR (named after that folder), loaded as each window loads them
// when it opens. The comparison window compares an earlier state of it with it.
//
// The update dialog is also shown with its status line: while its echo check runs (to a device that
// never answers), and after Stop.
//
// Usage: cx5183-screenshots OUT_DIR [SAMPLE_DIR]
#include "app/ui/about_dialog.h"
#include "app/ui/compare_window.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/ui/window_registry.h"
#include "common/number_reading.h"
#include "common/ui/configurator_dialog.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "compiler/configuration_diff.h"
#include "lang/language_loader.h"
#include "settings/ui/pargen_window.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/ui/boot_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

const char *const kLanguages[] = {"English", "Italiano", "Deutsch"};

// A program folder with the shipped languages and one configuration, confName, holding the project
// files of sampleDir when one is given.
void prepareProgramFolder(const QString &programDir, const QString &confName, const QString &sampleDir)
{
    QDir program(programDir);
    program.mkpath(QStringLiteral("LANGUAGE"));
    program.mkpath(QStringLiteral("PROJECTS/%1/bin").arg(confName));
    const QDir shipped(QStringLiteral(CX_LANGUAGES_DIR));
    for (const QString &file :
         shipped.entryList({QStringLiteral("*.lng"), QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(shipped.filePath(file), program.filePath(QStringLiteral("LANGUAGE/") + file));
    if (sampleDir.isEmpty())
        return;
    const QDir sample(sampleDir);
    for (const QString &file : sample.entryList({QStringLiteral("*.xml")}, QDir::Files))
        QFile::copy(sample.filePath(file),
                    program.filePath(QStringLiteral("PROJECTS/%1/").arg(confName) + file));
    // Its loads too, for the open dialog's history and the main window's line on the last one.
    QDirIterator loads(sample.filePath(QStringLiteral("history")), QDir::Files, QDirIterator::Subdirectories);
    while (loads.hasNext()) {
        const QString file = loads.next();
        const QString target =
            program.filePath(QStringLiteral("PROJECTS/%1/").arg(confName) + sample.relativeFilePath(file));
        program.mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// An earlier state of the configuration to compare the open one with: other addresses, switches and
// texts, so that the comparison window lists settings of every kind.
const char *const kEarlierParGen =
    "<Par_Gen><Eth_Conn_Device_Name>gateway-old</Eth_Conn_Device_Name>"
    "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable><Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>"
    "<IEC61850_Server_IP1>10</IEC61850_Server_IP1><IEC61850_Server_IP4>20</IEC61850_Server_IP4>"
    "<IEC61850_Server_Port>103</IEC61850_Server_Port><Modbus_TCP_Slave_IP3>1</Modbus_TCP_Slave_IP3>"
    "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT><NTP_Server_URL>pool.ntp.org</NTP_Server_URL>"
    "<NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen><!--SW_VERSION = 1.001-->";

// The comparison window as the open dialog shows it: an earlier configuration against the open one.
TFCompare *makeComparison(WindowRegistry &registry, const Workspace &workspace, const lang::TextTable &texts,
                          Prompts &prompts)
{
    const QString earlierName = workspace.Conf_Name + QStringLiteral("_earlier");
    const QString earlierDir = workspace.projectDirOf(earlierName);
    QDir().mkpath(earlierDir + QStringLiteral("/bin"));
    QFile parGen(earlierDir + QStringLiteral("/ParGen.xml"));
    if (!parGen.open(QIODevice::WriteOnly) || parGen.write(kEarlierParGen) < 0)
        return nullptr;
    parGen.close();
    const auto comparison =
        compiler::diff::compareFolders(earlierDir, workspace.Conf_Dir, number_reading::Get_Decimal_Sep());
    if (!comparison) {
        std::fprintf(stderr, "cx5183-screenshots: %s\n", qPrintable(comparison.error()));
        return nullptr;
    }
    auto *window = new TFCompare(workspace.SW_Code, texts, prompts, &registry.openConf());
    window->Set_Comparison(earlierName, workspace.Conf_Name, *comparison);
    return window;
}

bool save(QWidget *window, const QString &path)
{
    QApplication::processEvents();
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "cx5183-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

bool shoot(QWidget *window, const QString &outDir, const QString &language)
{
    // A dialog shows what it loads when it opens: the sample's values, not those of the last language.
    if (auto *dialog = qobject_cast<ConfiguratorDialog *>(window))
        dialog->loadForShowing();
    window->show();
    const QString base = outDir + u'/' + language + u'_' + window->objectName();
    bool ok = true;
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("PC_Options"));
    if (pages && pages->window() == window) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            ok = save(window, base + u'_' + pages->widget(page)->objectName() + QStringLiteral(".png")) && ok;
        }
        pages->setCurrentIndex(0);
    } else {
        ok = save(window, base + QStringLiteral(".png"));
    }
    window->hide();
    return ok;
}

// A device that never answers.
class SilentDevice : public update::EchoClient
{
public:
    bool send(const QString &, const QByteArray &, QString *) override { return true; }
    std::optional<int> takeReply() override { return std::nullopt; }
};

// The echo check's time, which runs what the tool does at the check's first pause.
class PausingClock : public update::EchoClock
{
public:
    explicit PausingClock(std::function<void()> atFirstPause) : m_atFirstPause(std::move(atFirstPause)) {}
    qint64 elapsedMs() const override { return m_now; }
    void pause(int ms) override
    {
        m_now += ms;
        if (std::function<void()> action = std::exchange(m_atFirstPause, {}))
            action();
    }

private:
    qint64 m_now = 0;
    std::function<void()> m_atFirstPause;
};

// The update dialog while its echo check runs, then after Stop, with the configuration only chosen
// (the firmware check would refuse the others first where the firmware is missing).
bool shootEchoCheck(TFBoot &boot, std::function<void()> &atFirstPause, const QString &outDir,
                    const QString &language)
{
    boot.loadForShowing();
    boot.show();
    boot.findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(2);
    const QString base = outDir + u'/' + language + u'_' + boot.objectName();
    bool ok = true;
    atFirstPause = [&] {
        ok = save(&boot, base + QStringLiteral("_checking.png"));
        boot.findChild<ImageButton *>(QStringLiteral("Btn_Stop"))->click();
    };
    boot.Btn_UpdateClick();
    ok = save(&boot, base + QStringLiteral("_stopped.png")) && ok;
    boot.hide();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: cx5183-screenshots OUT_DIR [SAMPLE_DIR]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString sampleDir = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString confName = sampleDir.isEmpty() ? QStringLiteral("Plant") : QDir(sampleDir).dirName();
    QDir().mkpath(outDir);

    QTemporaryDir programDir;
    prepareProgramFolder(programDir.path(), confName, sampleDir);
    UnattendedPrompts prompts(false); // questions answered No
    ConfiguratorApp app(programDir.path(), prompts);
    Workspace &workspace = app.workspace();
    workspace.Conf_Name = confName;
    workspace.Conf_Dir = workspace.projectDirOf(workspace.Conf_Name);
    workspace.Set_Files();

    WindowRegistry &registry = app.windows();
    std::function<void()> atFirstPause;
    registry.setEchoFactories([] { return std::make_unique<SilentDevice>(); },
                              [&] { return std::make_unique<PausingClock>(atFirstPause); });
    TFCompare *comparison = makeComparison(registry, workspace, app.texts(), prompts);
    if (!comparison)
        return 1;
    const QList<QWidget *> windows = {&app.mainWindow(),        &registry.newProject(),
                                      &registry.openConf(),     &registry.about(),
                                      &registry.softOptions(),  &registry.parGen(),
                                      &registry.tlsKnownCert(), &registry.iecVariables(),
                                      &registry.boot(),         comparison};
    bool ok = true;
    for (const char *language : kLanguages) {
        const QString name = QString::fromLatin1(language);
        workspace.Language_Name = name;
        lang::Load_Language(workspace.Language_Dir, name, app.texts());
        app.mainWindow().Change_Language();
        comparison->Set_Lang();
        for (QWidget *window : windows)
            ok = shoot(window, outDir, name) && ok;
        ok = shootEchoCheck(registry.boot(), atFirstPause, outDir, name) && ok;
    }
    return ok ? 0 : 1;
}
