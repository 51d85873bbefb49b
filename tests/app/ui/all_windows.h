#pragma once

#include "app/ui/about_dialog.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/ui/window_registry.h"
#include "lang/language_loader.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/ui/boot_dialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// The whole program in a temporary program folder, with the shipped language files and an open (empty)
// configuration, so that every window can be created, shown and put into any shipped language.
class AllWindows
{
public:
    AllWindows()
    {
        QDir program(m_dir.path());
        program.mkpath(QStringLiteral("LANGUAGE"));
        program.mkpath(QStringLiteral("PROJECTS/Plant/bin"));
        const QDir shipped(QStringLiteral(CX_LANGUAGES_DIR));
        for (const QString &file : shipped.entryList({QStringLiteral("*.lng")}, QDir::Files))
            QFile::copy(shipped.filePath(file), program.filePath(QStringLiteral("LANGUAGE/") + file));
        m_app = std::make_unique<ConfiguratorApp>(m_dir.path(), m_prompts);
        Workspace &workspace = m_app->workspace();
        workspace.Conf_Name = QStringLiteral("Plant");
        workspace.Conf_Dir = workspace.projectDirOf(workspace.Conf_Name);
        workspace.Set_Files();
    }

    static QStringList languages()
    {
        return {QStringLiteral("English"), QStringLiteral("Italiano"), QStringLiteral("Deutsch")};
    }

    ConfiguratorApp &app() { return *m_app; }
    // What every window asks through: nothing is shown, no question is answered Yes.
    AnsweringPrompts &prompts() { return m_prompts; }

    // The main window first, then every dialog, each created as the program creates it.
    QList<QWidget *> windows()
    {
        WindowRegistry &registry = m_app->windows();
        return {&m_app->mainWindow(),     &registry.newProject(),   &registry.openConf(),
                &registry.about(),        &registry.softOptions(),  &registry.parGen(),
                &registry.tlsKnownCert(), &registry.iecVariables(), &registry.boot()};
    }

    // As the options dialog does it: the text table takes the language, then every window its texts.
    void setLanguage(const QString &name)
    {
        m_app->workspace().Language_Name = name;
        lang::Load_Language(m_app->workspace().Language_Dir, name, m_app->texts());
        m_app->mainWindow().Change_Language();
    }

private:
    QTemporaryDir m_dir;
    AnsweringPrompts m_prompts;
    std::unique_ptr<ConfiguratorApp> m_app;
};
