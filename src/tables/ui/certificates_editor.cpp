#include "tables/ui/certificates_editor.h"

#include "common/project_paths.h"
#include "tables/certificates_table.h"

namespace {

TableEditorSetup setup()
{
    TableEditorSetup result;
    result.objectName = QStringLiteral("FTLS_Server_Known_Cert");
    result.gridName = QStringLiteral("ASG");
    result.clientSize = QSize(800, 337);
    result.title = lang::TextId::CertificatesTitle;
    result.deleteQuestion = lang::TextId::DeleteCertificateRow;
    result.dataRowHeight = 60;
    result.rowsResizable = true;
    result.onlyCopyPasteHintsShown = false;
    result.file = &ProjectPaths::File_TLS_Known_Cert;
    return result;
}

} // namespace

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(const ProjectPaths &project,
                                                 const tables::TableOptions &options,
                                                 tables::RowClipboard &clipboard,
                                                 const lang::TextTable &texts, QWidget *parent)
    : TableEditor(project, options, clipboard, texts, tables::certificates::layout(), setup(), parent)
{}
