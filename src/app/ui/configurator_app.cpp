/*
 * Builds the program in a fixed order. startup::buildWorkspace fills the Workspace and the text
 * table first, then the main window is made from them, gets its texts and is wired to a single
 * version checker. Any problems found at start-up wait in m_report until reportStartupProblems
 * shows them as warnings over the main window. It then empties the report, so a second call shows
 * nothing.
 */
#include "app/ui/configurator_app.h"

#include "app/maker_site.h"
#include "app/settings_file.h"
#include "app/ui/main_window.h"
#include "app/version_check.h"
#include "common/ui/program_icon.h"
#include "common/ui/prompts.h"
#include "lang/text_ids.h"

#include <QDir>
#include <QGuiApplication>

using lang::TextId;

namespace {

// One version check serves the update timer and the options dialog.
void connectVersionCheck(TFMorvexFirmWare &mainWindow)
{
    // The checker is parented to the main window, so Qt deletes it with that window. The same
    // Check goes to both the window and its registry of dialogs.
    auto *checker =
        new version_check::VersionChecker(maker_site::versionQuery(), program::kSwVersion, &mainWindow);
    const version_check::Check check = checker->asCheck();
    mainWindow.setVersionCheck(check);
    mainWindow.windows().setVersionCheck(check);
}

} // namespace

ConfiguratorApp::ConfiguratorApp(const QString &programDir, Prompts &prompts) : m_prompts(prompts)
{
    // This must come before the main window is created, so the window is built from the filled
    // Workspace and text table.
    m_report = startup::buildWorkspace(m_workspace, m_texts, programDir);
    QGuiApplication::setWindowIcon(programIcon());
    m_mainWindow = std::make_unique<TFMorvexFirmWare>(m_workspace, m_texts, m_prompts);
    m_mainWindow->Set_Lang();
    connectVersionCheck(*m_mainWindow);
}

ConfiguratorApp::~ConfiguratorApp() = default;

WindowRegistry &ConfiguratorApp::windows()
{
    return m_mainWindow->windows();
}

void ConfiguratorApp::reportStartupProblems()
{
    if (!m_report.settingsUnreadable.isEmpty()) {
        // The warning is the translated text, the file's path with native separators, a line break
        // and the reason.
        m_prompts.warning(m_mainWindow.get(), m_texts[TextId::SettingsFileNotValid] +
                                                  QDir::toNativeSeparators(settings_file::path(m_workspace)) +
                                                  u'\n' + m_report.settingsUnreadable);
    }
    if (!m_report.languageUnreadable.isEmpty())
        m_prompts.warning(m_mainWindow.get(),
                          m_texts[TextId::LanguageFileNotReadable] + m_report.languageUnreadable);
    // Emptying the report makes the warnings a one-time thing.
    m_report = {};
}
