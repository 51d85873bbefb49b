#pragma once

#include "app/workspace.h"
#include "common/program_info.h"
#include "lang/text_table.h"
#include "support/answering_prompts.h"
#include "tables/certificates_table.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "tables/variables_table.h"

#include <QTemporaryDir>

#include <memory>

// Two variables, the second disabled, as the program saves them.
inline const QByteArray kTwoVariables =
    "<IEC61850_Variables><row Enable=\"Y\" Name=\"Temperature\" Type=\"Float\" Length=\"4\" ReadOnly=\"Y\" "
    "Position=\"0\" StartBit=\"\" Conversion=\"Int to Float\" MultiplicationFactor=\"0.1\" Swap=\"N\" "
    "SwapWord=\"Y\" Mnemonic=\"Boiler\"/><row Enable=\"N\" Name=\"Alarm\" Type=\"Digital (Bit)\" "
    "Length=\"1\" ReadOnly=\"N\" Position=\"12\" StartBit=\"3\" Conversion=\"None\" "
    "MultiplicationFactor=\"None\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/></IEC61850_Variables>"
    "<!--SW_VERSION = 1.001-->";

// The two table editors as the program makes them, over the list files of a temporary project folder,
// answering through prompts of their own. A test class derives from it beside QObject.
class EditorFixture
{
protected:
    void loadDefaultTexts()
    {
        m_texts.Init_Default_Texts();
        m_workspace.SW_Code = program::kSwCode;
    }

    // The workspace names the folder's list files; the test writes or removes them.
    void useFolder()
    {
        m_workspace.Conf_Dir = m_dir.path();
        m_workspace.File_IEC61850_Variables = m_dir.filePath(tables::variables::kFileName);
        m_workspace.File_TLS_Known_Cert = m_dir.filePath(tables::certificates::kFileName);
    }

    void makeWindows()
    {
        m_prompts = std::make_unique<AnsweringPrompts>();
        m_variables = std::make_unique<TFIEC61850_Variables>(
            m_workspace, m_workspace, m_workspace.Row_Clipboard, m_texts, *m_prompts, nullptr);
        m_certificates = std::make_unique<TFTLS_Server_Known_Cert>(
            m_workspace, m_workspace, m_workspace.Row_Clipboard, m_texts, *m_prompts, nullptr);
        // As the program creates them: the texts are applied once each window is whole.
        m_variables->Set_Lang();
        m_certificates->Set_Lang();
    }

    void dropWindows()
    {
        m_variables.reset();
        m_certificates.reset();
    }

    TableEditor *window(bool certificates) const
    {
        return certificates ? static_cast<TableEditor *>(m_certificates.get()) : m_variables.get();
    }

    Workspace m_workspace;
    lang::TextTable m_texts;
    QTemporaryDir m_dir;
    std::unique_ptr<AnsweringPrompts> m_prompts;
    std::unique_ptr<TFIEC61850_Variables> m_variables;
    std::unique_ptr<TFTLS_Server_Known_Cert> m_certificates;
};
