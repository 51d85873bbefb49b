#pragma once

#include "common/ui/configurator_dialog.h"
#include "lang/language_aware.h"

class ImageButton;
class QLabel;
class QLineEdit;
struct Workspace;

namespace lang {
class TextTable;
}

// Asks for the name of a new configuration and creates its folder.
class TFNew_Project : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFNew_Project(Workspace &workspace, const lang::TextTable &texts, Prompts &prompts, QWidget *parent);

    void Set_Lang() override;
    void Btn_OKClick();

protected:
    bool FormShow() override;

private:
    Workspace &m_workspace;
    const lang::TextTable &m_texts;
    QLabel *Label1 = nullptr;
    QLineEdit *E_New_Proj = nullptr;
    ImageButton *Btn_OK = nullptr;
    ImageButton *Btn_Cancel = nullptr;
};
