#pragma once

#include "tables/ui/table_editor.h"

// The editor of the IEC 61850 variables list, IEC61850_Variables.xml.
class TFIEC61850_Variables : public TableEditor
{
    Q_OBJECT

public:
    TFIEC61850_Variables(const ProjectPaths &project, const tables::TableOptions &options,
                         tables::RowClipboard &clipboard, const lang::TextTable &texts, QWidget *parent);

protected:
    bool Controllo_dati() override;
};
