#include "tables/ui/variables_editor.h"

#include "common/number_reading.h"
#include "common/project_paths.h"
#include "common/ui/message_box.h"
#include "tables/ui/edit_grid.h"
#include "tables/variables_table.h"
#include "tables/variables_validation.h"

namespace {

TableEditorSetup setup()
{
    TableEditorSetup result;
    result.objectName = QStringLiteral("FIEC61850_Variables");
    result.gridName = QStringLiteral("ACG");
    result.clientSize = QSize(1155, 337);
    result.title = lang::TextId::VariablesTitle;
    result.deleteQuestion = lang::TextId::DeleteVariableRow;
    result.dataRowHeight = 22;
    result.rowsResizable = false;
    result.onlyCopyPasteHintsShown = true;
    result.askBeforeDroppingRows = true;
    result.file = &ProjectPaths::File_IEC61850_Variables;
    return result;
}

} // namespace

TFIEC61850_Variables::TFIEC61850_Variables(const ProjectPaths &project, const tables::TableOptions &options,
                                           tables::RowClipboard &clipboard, const lang::TextTable &texts,
                                           QWidget *parent)
    : TableEditor(project, options, clipboard, texts, tables::variables::layout(), setup(), parent)
{}

bool TFIEC61850_Variables::Controllo_dati()
{
    const auto failure =
        tables::variables::Controllo_dati(grid()->gridModel(), number_reading::Get_Decimal_Sep());
    if (!failure)
        return true;
    messages::error(this, failure->message(texts()));
    grid()->setCurrentGridCell({failure->row, 1});
    return false;
}
