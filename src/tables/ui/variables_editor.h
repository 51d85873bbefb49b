#pragma once

#include "tables/ui/table_editor.h"

class TFDataMap;

// The editor of the IEC 61850 variables list, IEC61850_Variables.xml. Beyond the shared buttons it
// exports and imports the list as CSV and opens the map of the data array; while the user edits, it
// marks the cells of variables that share bytes, run past the array or share a name.
class TFIEC61850_Variables : public TableEditor
{
    Q_OBJECT

public:
    TFIEC61850_Variables(const ProjectPaths &project, const tables::TableOptions &options,
                         tables::RowClipboard &clipboard, const lang::TextTable &texts, Prompts &prompts,
                         QWidget *parent);

    void Set_Lang() override;
    bool FormShow() override;
    void done(int result) override;

    void Btn_ExportCSVClick();
    void Btn_ImportCSVClick();
    void Btn_DataMapClick();

    // The map window, once the user opened it; nothing before.
    TFDataMap *dataMap() const { return m_dataMap; }

protected:
    bool Controllo_dati() override;
    bool confirmSaving() override;

private:
    void scheduleRefresh();
    void refreshWarnings();
    void selectRow(int row);

    QList<ImageButton *> m_extraButtons;
    TFDataMap *m_dataMap = nullptr;
    bool m_refreshPending = false;
    bool m_marking = false;
};
