#pragma once

#include "common/safe_save.h"
#include "lang/text_id_fwd.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class ImageButton;
class QAction;
class Prompts;
class QLabel;
class QListWidget;
class TFCompare;
struct Workspace;

namespace lang {
class TextTable;
}

// The loads of one configuration in the open dialog, newest first (date, device address, outcome, note)
// with the history's size: Compare a load with the current files or two loads with each other in the
// compare window, Restore a load and Delete one, each after a question, and save a report of one load
// (the list's context menu).
class LoadHistoryPanel : public QWidget
{
    Q_OBJECT

public:
    struct Seams
    {
        std::function<TFCompare &()> compareWindow;
        std::function<common::SaveDevice()> saveDevice;
    };

    LoadHistoryPanel(const Workspace &workspace, const lang::TextTable &texts, Prompts &prompts, Seams seams,
                     QWidget *parent);

    void Set_Lang();
    // Lists the loads of the configuration (none for an empty name).
    void showConfiguration(const QString &name);

private:
    void refresh();
    void offerActions();
    QStringList selectedLoads() const; // oldest first
    QString momentOf(const QString &loadDir) const;
    void Btn_Load_CompareClick();
    void Btn_Load_RestoreClick();
    void Btn_Load_DeleteClick();
    void A_Load_ReportClick();

    const Workspace &m_workspace;
    const lang::TextTable &m_texts;
    Prompts &m_prompts;
    Seams m_seams;
    QString m_name;
    QLabel *L_History = nullptr;
    QListWidget *ListBox_Loads = nullptr;
    ImageButton *Btn_Load_Compare = nullptr;
    ImageButton *Btn_Load_Restore = nullptr;
    ImageButton *Btn_Load_Delete = nullptr;
    QAction *A_Load_Report = nullptr;
};
