#pragma once

#include "lang/language_aware.h"

#include <QDialog>

class QLineEdit;
struct Workspace;

namespace lang {
class TextTable;
}

// Asks for the name of a new configuration and creates its folder.
class TFNew_Project : public QDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFNew_Project(Workspace &workspace, const lang::TextTable &texts, QWidget *parent);

    void Set_Lang() override;
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Workspace &m_workspace;
    const lang::TextTable &m_texts;
    QLineEdit *m_name = nullptr;
};
