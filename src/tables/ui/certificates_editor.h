#pragma once

#include "tables/field_jump.h"
#include "tables/ui/table_editor.h"
#include "tls/clock.h"
#include "tls/engine.h"

class QTableWidgetItem;

// The editor of the TLS known certificates list, TLS_Known_Cert.xml. Any text but a private key is saved
// as the certificate the user pasted or loaded from a file (the cell's file button, or Ctrl+O); each
// certificate cell shows its certificate's subject and validity in one line and the whole summary in
// its hint, a row whose certificate the device would not accept carries a warning mark, and OK asks
// before saving such rows.
class TFTLS_Server_Known_Cert : public TableEditor
{
    Q_OBJECT

public:
    TFTLS_Server_Known_Cert(const ProjectPaths &project, const tables::TableOptions &options,
                            tables::RowClipboard &clipboard, const lang::TextTable &texts, Prompts &prompts,
                            QWidget *parent);

    // The moment validity is judged at; the system's clock unless a test fixes it.
    void setClock(tls::Clock clock);
    // What reads the certificates; the module beside the program unless a test gives another.
    void setTlsEngine(tls::EngineSource engine);

    bool FormShow() override;
    void Set_Lang() override;

protected:
    // Refuses a row that holds a private key, naming it, and selects its certificate cell.
    bool Controllo_dati() override;
    // Lists the findings of the enabled rows that OK would save and asks whether to save anyway.
    bool confirmSaving() override;

private:
    void cellChanged(QTableWidgetItem *cell);
    // Asks for a file and writes its certificate into the cell as one change.
    void loadCertificateFile(tables::CellPosition cell);
    // Renews the hint and the mark of the certificate cell of every data row.
    void assessRows();
    void assessRow(int row);

    tls::Clock m_clock = tls::systemNow;
    tls::EngineSource m_engine = tls::programEngine();
    QString m_folder;       // where the last certificate file came from; the dialog starts there
    bool m_marking = false; // the hint and the mark change the cell too: not a change to assess
};
