#pragma once

#include "app/ui/about_dialog.h"
#include "app/ui/compare_window.h"
#include "app/ui/configurator_app.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/ui/window_registry.h"
#include "compiler/configuration_diff.h"
#include "lang/language_loader.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/variables_editor.h"
#include "update/load_history.h"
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
        addLoads(workspace.Conf_Dir);
    }

    // Loads of every kind in the configuration's history, enough for its list to scroll on a small
    // screen, and the main window's line on the last one.
    static void addLoads(const QString &confDir)
    {
        QDateTime when(QDate(2026, 12, 13), QTime(10, 42, 5), Qt::UTC);
        for (int i = 0; i < 8; ++i) {
            const update::history::LoadRequest load{
                QStringLiteral("255.255.255.%1").arg(250 + i),
                i == 3 ? 1 : 0,
                true,
                QStringLiteral("Pump station 2 after the swap of its meter"),
                QByteArray("<Ethernet_Update/>"),
                when.addDays(i)};
            (void)update::history::recordLoad(confDir, load);
        }
        const QList<update::history::Entry> loads = update::history::listLoads(confDir);
        (void)update::history::restoreLoad(confDir, loads.first().path, when.addDays(9));
        // Changed since the last load.
        QFile parGen(confDir + QStringLiteral("/ParGen.xml"));
        if (parGen.open(QIODevice::WriteOnly))
            parGen.write("<ParGen/>");
    }

    static QStringList languages()
    {
        return {QStringLiteral("English"), QStringLiteral("Italiano"), QStringLiteral("Deutsch")};
    }

    ConfiguratorApp &app() { return *m_app; }
    // What every window asks through: nothing is shown, no question is answered Yes.
    AnsweringPrompts &prompts() { return m_prompts; }

    // A window with the size it was designed with, at 100 % on a screen that holds it.
    struct DesignedWindow
    {
        QWidget *window;
        QSize size;
    };

    // The main window first, then every dialog, each created as the program creates it: the data map by
    // its button in the variables editor, the comparison as the open dialog makes it.
    QList<DesignedWindow> designedWindows()
    {
        WindowRegistry &registry = m_app->windows();
        TFIEC61850_Variables &variables = registry.iecVariables();
        if (!variables.dataMap()) {
            variables.Btn_DataMapClick();
            variables.dataMap()->hide();
        }
        TFOpenConf &open = registry.openConf();
        if (!m_compare) {
            m_compare = new TFCompare(m_app->workspace().SW_Code, m_app->texts(), m_prompts, &open);
            m_compare->Set_Lang();
            // Real differences, as many as a changed configuration shows, so the list has something to
            // scroll where the screen is small.
            const QString data = QStringLiteral(CX_TEST_DATA_DIR "/compiler/");
            const auto comparison = compiler::diff::compareFolders(
                data + QStringLiteral("all_defaults"), data + QStringLiteral("worked_example"), u'.');
            if (comparison)
                m_compare->Set_Comparison(QStringLiteral("all_defaults"), QStringLiteral("worked_example"),
                                          *comparison);
        }
        return {{&m_app->mainWindow(), {694, 440}},
                {&registry.newProject(), {331, 162}},
                {&open, {377, 507}},
                {&registry.about(), {425, 148}},
                {&registry.softOptions(), {509, 373}},
                {&registry.parGen(), {460, 700}},
                {&registry.tlsKnownCert(), {800, 337}},
                {&variables, {1155, 337}},
                {&registry.boot(), {449, 330}},
                {variables.dataMap(), {913, 600}},
                {m_compare, {720, 480}}};
    }

    QList<QWidget *> windows()
    {
        QList<QWidget *> windows;
        for (const DesignedWindow &designed : designedWindows())
            windows.append(designed.window);
        return windows;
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
    TFCompare *m_compare = nullptr; // owned by the open dialog
};
