#include "app/ui/configurator_app.h"

#include "app/maker_site.h"
#include "app/settings_file.h"
#include "app/ui/about_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/version_check.h"
#include "common/ui/message_box.h"
#include "settings/ui/pargen_window.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/ui/boot_dialog.h"

#include <QDir>

namespace {

// The dialogs, each exactly once and in this order: their creation reads the Workspace and the text
// table that the main window has filled.
Windows createWindows(Workspace &workspace, lang::TextTable &texts, QWidget *owner)
{
    Windows windows;
    windows.newProject = new TFNew_Project(workspace, texts, owner);
    windows.openConf = new TFOpenConf(workspace, texts, owner);
    windows.about = new TFAbout(workspace, owner);
    windows.softOptions = new TFSoftOptions(workspace, texts, owner);
    windows.parGen = new TFParGen(workspace, texts, owner);
    windows.tlsKnownCert = new TFTLS_Server_Known_Cert(workspace, texts, owner);
    windows.iecVariables = new TFIEC61850_Variables(workspace, texts, owner);
    windows.boot = new TFBoot(workspace, texts, owner);
    return windows;
}

// One version check serves the update timer and the options dialog; the dialog's language change
// reaches every window through the main window.
void connectOptions(TFMorvexFirmWare &mainWindow)
{
    auto *checker =
        new version_check::VersionChecker(maker_site::versionQuery(), program::kSwVersion, &mainWindow);
    const version_check::Check check = checker->asCheck();
    mainWindow.setVersionCheck(check);
    if (auto *options = qobject_cast<TFSoftOptions *>(mainWindow.windows().softOptions)) {
        options->setVersionCheck(check);
        options->setChangeLanguage([&mainWindow] { mainWindow.Change_Language(); });
    }
}

} // namespace

ConfiguratorApp::ConfiguratorApp(const QString &programDir)
{
    m_report = startup::buildWorkspace(m_workspace, m_texts, programDir);
    m_mainWindow = std::make_unique<TFMorvexFirmWare>(m_workspace, m_texts);
    m_mainWindow->setWindows(createWindows(m_workspace, m_texts, m_mainWindow.get()));
    connectOptions(*m_mainWindow);
}

ConfiguratorApp::~ConfiguratorApp() = default;

const Windows &ConfiguratorApp::windows() const
{
    return m_mainWindow->windows();
}

void ConfiguratorApp::reportStartupProblems()
{
    if (!m_report.settingsUnreadable.isEmpty()) {
        messages::warning(m_mainWindow.get(), m_texts[30] +
                                                  QDir::toNativeSeparators(settings_file::path(m_workspace)) +
                                                  u'\n' + m_report.settingsUnreadable);
    }
    if (!m_report.languageUnreadable.isEmpty())
        messages::warning(m_mainWindow.get(), m_texts[31] + m_report.languageUnreadable);
    m_report = {};
}
