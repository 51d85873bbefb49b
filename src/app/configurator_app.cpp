/*
 * Builds the application in a fixed order. First the Workspace and text table are filled from the
 * program folder. Then the main window is built over them. Last, the dialogs are created with the
 * main window as their owner and handed to it. Problems found while reading settings or language
 * are kept in m_report until reportStartupProblems shows them once.
 */
#include "app/configurator_app.h"

#include "app/main_window.h"
#include "app/new_project_dialog.h"
#include "app/open_conf_dialog.h"
#include "app/settings_file.h"
#include "common/message_box.h"
#include "tables/certificates_editor.h"
#include "tables/variables_editor.h"

#include <QDir>

namespace {

// The dialogs, each exactly once and in this order: their creation reads the Workspace and the text
// table that the main window has filled.
Windows createWindows(Workspace &workspace, lang::TextTable &texts, QWidget *owner)
{
    Windows windows;
    windows.newProject = new TFNew_Project(workspace, texts, owner);
    windows.openConf = new TFOpenConf(workspace, texts, owner);
    windows.tlsKnownCert = new TFTLS_Server_Known_Cert(workspace, texts, owner);
    windows.iecVariables = new TFIEC61850_Variables(workspace, texts, owner);
    return windows;
}

} // namespace

ConfiguratorApp::ConfiguratorApp(const QString &programDir)
{
    // The Workspace and texts must be filled here, before the main window and the dialogs read
    // them.
    m_report = startup::buildWorkspace(m_workspace, m_texts, programDir);
    m_mainWindow = std::make_unique<TFMorvexFirmWare>(m_workspace, m_texts);
    // The dialogs take the main window as owner, so it must already exist.
    m_mainWindow->setWindows(createWindows(m_workspace, m_texts, m_mainWindow.get()));
}

ConfiguratorApp::~ConfiguratorApp() = default;

const Windows &ConfiguratorApp::windows() const
{
    return m_mainWindow->windows();
}

void ConfiguratorApp::reportStartupProblems()
{
    if (!m_report.settingsUnreadable.isEmpty()) {
        // A text-30 heading, the settings path in native separators, then the reason on a line of
        // its own.
        messages::warning(m_mainWindow.get(), m_texts[30] +
                                                  QDir::toNativeSeparators(settings_file::path(m_workspace)) +
                                                  u'\n' + m_report.settingsUnreadable);
    }
    if (!m_report.languageUnreadable.isEmpty())
        messages::warning(m_mainWindow.get(), m_texts[31] + m_report.languageUnreadable);
    // Clearing the report makes a second call show nothing.
    m_report = {};
}
