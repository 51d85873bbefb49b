#pragma once

#include "common/ui/configurator_dialog.h"
#include "lang/language_aware.h"

#include <QStringList>

class ImageButton;
class LoadHistoryPanel;
class QAction;
class QLabel;
class TFCompare;
class QListWidget;
struct Workspace;

namespace lang {
class TextTable;
}

// Lets the user pick one of the configurations in PROJECTS; under the list, the loads of the selected
// one (LoadHistoryPanel).
class TFOpenConf : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFOpenConf(const Workspace &workspace, const lang::TextTable &texts, Prompts &prompts, QWidget *parent);

    void Set_Lang() override;
    // The configuration chosen in the dialog; empty when the list offered none.
    QString Name_Conf() const { return m_nameConf; }
    QStringList SL() const { return m_names; }

protected:
    bool FormShow() override;

private:
    void ListBox1Click();
    // Compares the selected configuration with the open one and lists the differences.
    void Btn_CompareClick();
    // Comparing is offered for every configuration but the open one.
    void offerComparison();
    bool selectedIsOpen() const;
    TFCompare &compareWindow();

    const Workspace &m_workspace;
    const lang::TextTable &m_texts;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    LoadHistoryPanel *m_history = nullptr; // P_Load_History
    ImageButton *Btn_OK = nullptr;
    ImageButton *Btn_Cancel = nullptr;
    ImageButton *Btn_Compare = nullptr;
    QAction *m_compareAction = nullptr; // the same in the list's context menu
    TFCompare *m_compare = nullptr;     // created at the first comparison
    QStringList m_names;
    QString m_nameConf;
};
