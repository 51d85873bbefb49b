#pragma once

#include "tables/ui/table_editor.h"

// The editor of the TLS known certificates list, TLS_Known_Cert.xml. Nothing is validated: any text
// is saved as the certificate the user pasted.
class TFTLS_Server_Known_Cert : public TableEditor
{
    Q_OBJECT

public:
    TFTLS_Server_Known_Cert(const ProjectPaths &project, const tables::TableOptions &options,
                            tables::RowClipboard &clipboard, const lang::TextTable &texts, QWidget *parent);
};
