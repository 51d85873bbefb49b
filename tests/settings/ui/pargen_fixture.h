#pragma once

#include "app/workspace.h"
#include "common/program_info.h"
#include "lang/text_table.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"

#include <QTemporaryDir>

#include <memory>

// The settings window as the program makes it, over ParGen.xml of a temporary project folder, answering
// through prompts of its own. A test class derives from it beside QObject: its init() calls makeWindow()
// and its cleanup() dropWindow().
class ParGenFixture
{
protected:
    // The English texts, a workspace that names the folder's ParGen.xml (the test writes or removes it)
    // and a new window. A clock given judges the TLS material from the start; then the texts are applied,
    // as the program applies them once the window is whole.
    void makeWindow(tls::Clock clock = {})
    {
        m_texts.Init_Default_Texts();
        m_workspace = Workspace{};
        m_workspace.SW_Code = program::kSwCode;
        m_workspace.Conf_Dir = m_dir.path();
        m_workspace.File_ParGen = m_dir.filePath(QStringLiteral("ParGen.xml"));
        m_prompts = std::make_unique<AnsweringPrompts>();
        m_window = new TFParGen(m_workspace, m_texts, *m_prompts, nullptr);
        if (clock)
            m_window->setClock(std::move(clock));
        m_window->Set_Lang();
    }

    void dropWindow()
    {
        delete m_window;
        m_window = nullptr;
    }

    QTemporaryDir m_dir;
    Workspace m_workspace;
    lang::TextTable m_texts;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    TFParGen *m_window = nullptr;
};
