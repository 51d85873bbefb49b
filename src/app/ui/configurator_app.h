#pragma once

#include "app/startup.h"
#include "app/workspace.h"
#include "lang/text_table.h"

#include <memory>

class Prompts;
class TFMorvexFirmWare;
class WindowRegistry;

// The whole program: the Workspace, the text table, the main window and, through it, every dialog,
// each created on first use and kept until the program ends.
class ConfiguratorApp
{
public:
    // Every window asks the user through prompts, which outlives the program's windows.
    ConfiguratorApp(const QString &programDir, Prompts &prompts);
    ~ConfiguratorApp();

    Workspace &workspace() { return m_workspace; }
    lang::TextTable &texts() { return m_texts; }
    TFMorvexFirmWare &mainWindow() { return *m_mainWindow; }
    WindowRegistry &windows();

    // Tells the user, once, what start-up could not read.
    void reportStartupProblems();

private:
    Workspace m_workspace;
    lang::TextTable m_texts;
    Prompts &m_prompts;
    startup::Report m_report;
    std::unique_ptr<TFMorvexFirmWare> m_mainWindow;
};
