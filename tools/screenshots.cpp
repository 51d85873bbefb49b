// Review tool: renders every window of the Configurator, and every page of the software options, in
// every shipped language to PNG files in one folder, on whatever platform Qt runs (tools/screenshots.sh
// runs it offscreen). The windows are those of a fresh program folder with one configuration: empty, or
// a copy of the project files of SAMPLE_DIR (named after that folder), loaded as each window loads them
// when it opens.
//
// The update dialog is also shown with its status line: while its echo check runs (to a device that
// never answers), and after Stop.
//
// Usage: cx5183-screenshots OUT_DIR [SAMPLE_DIR]
#include "app/ui/about_dialog.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/ui/window_registry.h"
#include "common/ui/configurator_dialog.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "lang/language_loader.h"
#include "settings/ui/pargen_window.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/ui/boot_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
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
    const QList<QWidget *> windows = {
        &app.mainWindow(),        &registry.newProject(),   &registry.openConf(),
        &registry.about(),        &registry.softOptions(),  &registry.parGen(),
        &registry.tlsKnownCert(), &registry.iecVariables(), &registry.boot()};
    bool ok = true;
    for (const char *language : kLanguages) {
        const QString name = QString::fromLatin1(language);
        workspace.Language_Name = name;
        lang::Load_Language(workspace.Language_Dir, name, app.texts());
        app.mainWindow().Change_Language();
        for (QWidget *window : windows)
            ok = shoot(window, outDir, name) && ok;
        ok = shootEchoCheck(registry.boot(), atFirstPause, outDir, name) && ok;
    }
    return ok ? 0 : 1;
}
