#include "tables/ui/variables_editor.h"

#include "common/file_read.h"
#include "common/number_reading.h"
#include "common/project_paths.h"
#include "common/safe_save.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/data_map.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variable_marks.h"
#include "tables/variable_warnings.h"
#include "tables/variables_csv.h"
#include "tables/variables_table.h"
#include "tables/variables_validation.h"

#include <QDir>
#include <QFileInfo>

using lang::TextId;
namespace variables = tables::variables;

namespace {

TableEditorSetup variablesSetup()
{
    TableEditorSetup result;
    result.objectName = QStringLiteral("FIEC61850_Variables");
    result.gridName = QStringLiteral("ACG");
    result.clientSize = QSize(1155, 337);
    using T = lang::TextId;
    result.texts = {T::VariablesTitle,
                    T::VariablesDescription,
                    {T::VariablesOk, T::VariablesCancel, T::VariablesDeleteRow, T::VariablesInsertRow,
                     T::VariablesCopyRow, T::VariablesPasteRow},
                    {T::VariablesOkHint, T::VariablesCancelHint, T::VariablesDeleteRowHint,
                     T::VariablesInsertRowHint, T::VariablesCopyRowHint, T::VariablesPasteRowHint}};
    result.deleteQuestion = lang::TextId::DeleteVariableRow;
    result.dataRowHeight = 22;
    result.rowsResizable = false;
    result.onlyCopyPasteHintsShown = true;
    result.askBeforeDroppingRows = true;
    result.file = &ProjectPaths::File_IEC61850_Variables;
    return result;
}

QList<variables::Placement> placementsOf(const EditGrid &grid)
{
    return variables::placementsOf(grid.gridModel(), number_reading::Get_Decimal_Sep());
}

} // namespace

TFIEC61850_Variables::TFIEC61850_Variables(const ProjectPaths &project, const tables::TableOptions &options,
                                           tables::RowClipboard &clipboard, const lang::TextTable &texts,
                                           Prompts &prompts, QWidget *parent)
    : TableEditor(project, options, clipboard, texts, variables::layout(), variablesSetup(), prompts, parent)
{
    const struct
    {
        const char *name;
        const char *picture;
        void (TFIEC61850_Variables::*handler)();
    } defs[] = {
        {"Btn_ExportCSV", "export_csv", &TFIEC61850_Variables::Btn_ExportCSVClick},
        {"Btn_ImportCSV", "import_csv", &TFIEC61850_Variables::Btn_ImportCSVClick},
        {"Btn_DataMap", "data_map", &TFIEC61850_Variables::Btn_DataMapClick},
    };
    for (const auto &def : defs) {
        ImageButton *button = addExtraButton(QLatin1String(def.name), QLatin1String(def.picture));
        connect(button, &QAbstractButton::clicked, this, def.handler);
        m_extraButtons.append(button);
    }
    connect(grid(), &QTableWidget::itemChanged, this, &TFIEC61850_Variables::scheduleRefresh);
}

void TFIEC61850_Variables::Set_Lang()
{
    TableEditor::Set_Lang();
    for (int i = 0; i < m_extraButtons.size(); ++i) {
        m_extraButtons.at(i)->setText(texts()[TextId::ExportCsv + i]);
        m_extraButtons.at(i)->setHint(texts()[TextId::ExportCsvHint + i]);
    }
    if (m_dataMap)
        m_dataMap->Set_Lang();
    refreshWarnings();
}

bool TFIEC61850_Variables::FormShow()
{
    if (!TableEditor::FormShow())
        return false;
    refreshWarnings();
    return true;
}

void TFIEC61850_Variables::done(int result)
{
    if (m_dataMap)
        m_dataMap->hide();
    TableEditor::done(result);
}

bool TFIEC61850_Variables::Controllo_dati()
{
    const auto failure = variables::Controllo_dati(grid()->gridModel(), number_reading::Get_Decimal_Sep());
    if (!failure)
        return true;
    prompts().error(this, failure->message(texts()));
    grid()->setCurrentGridCell({failure->row, 1});
    return false;
}

bool TFIEC61850_Variables::confirmSaving()
{
    const QList<variables::Warning> warnings = variables::findWarnings(placementsOf(*grid()));
    if (warnings.isEmpty())
        return true;
    QString text = texts()[TextId::VariableWarningsFound] + u'\n';
    for (const variables::Warning &warning : warnings)
        text += QStringLiteral("\n- ") + warning.message(texts());
    return prompts().ask(this, text + QStringLiteral("\n\n") + texts()[TextId::SaveAnyway]);
}

void TFIEC61850_Variables::Btn_ExportCSVClick()
{
    grid()->finishEditing();
    const QString suggested = QFileInfo(filePath()).dir().filePath(QStringLiteral("IEC61850_Variables.csv"));
    const QString path = prompts().saveFileName(this, texts()[TextId::ExportCsvCaption], suggested,
                                                texts()[TextId::CsvFilesFilter] + QStringLiteral(";;") +
                                                    texts()[TextId::AllFilesFilter]);
    if (path.isEmpty())
        return;
    const tables::GridModel model = grid()->gridModel();
    const QByteArray csv = variables::exportCsv(model, variables::lastRowInUse(model));
    if (const common::Expected<void> saved = common::saveFileSafely(path, csv, saveDevice()); !saved)
        prompts().error(this, texts()[TextId::FileNotSaved] + QDir::toNativeSeparators(path) + u'\n' +
                                  saved.error());
}

void TFIEC61850_Variables::Btn_ImportCSVClick()
{
    grid()->finishEditing();
    if (variables::lastRowInUse(grid()->gridModel()) > 0 &&
        !prompts().ask(this, texts()[TextId::ReplaceRowsByCsv]))
        return;
    const QString path = prompts().openFileName(
        this, texts()[TextId::ImportCsvCaption], QFileInfo(filePath()).absolutePath(),
        texts()[TextId::CsvFilesFilter] + QStringLiteral(";;") + texts()[TextId::AllFilesFilter]);
    if (path.isEmpty())
        return;
    const QString heading = texts()[TextId::CsvNotImported] + QDir::toNativeSeparators(path) + u'\n';
    const common::Expected<QByteArray> content = common::readRegularFile(path, common::kCsvFileCap);
    if (!content) {
        prompts().error(this, heading + content.error());
        return;
    }
    const variables::CsvImport imported = variables::importCsv(*content);
    if (imported.problem) {
        prompts().error(this, heading + imported.problem->message(texts()));
        return;
    }
    // One step the user can undo, the grid before it held once.
    grid()->applyCellChanges(grid()->changesTo(imported.grid));
    grid()->setCurrentGridCell({1, 1});
    grid()->scrollToTop();
    refreshWarnings();
}

void TFIEC61850_Variables::Btn_DataMapClick()
{
    grid()->finishEditing();
    if (!m_dataMap) {
        m_dataMap = new TFDataMap(texts(), prompts(), this);
        m_dataMap->Set_Lang();
        connect(m_dataMap, &TFDataMap::rowChosen, this, &TFIEC61850_Variables::selectRow);
    }
    m_dataMap->setMap(variables::DataMap(placementsOf(*grid())));
    m_dataMap->show();
    m_dataMap->raise();
    m_dataMap->activateWindow();
}

void TFIEC61850_Variables::scheduleRefresh()
{
    // Showing a whole list changes every cell; one refresh after the last change is enough.
    if (m_marking || m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &TFIEC61850_Variables::refreshWarnings, Qt::QueuedConnection);
}

void TFIEC61850_Variables::refreshWarnings()
{
    m_refreshPending = false;
    const QList<variables::Placement> placements = placementsOf(*grid());
    m_marking = true;
    variable_marks::markWarnings(*grid(), variables::findWarnings(placements), texts());
    m_marking = false;
    if (m_dataMap)
        m_dataMap->setMap(variables::DataMap(placements));
}

void TFIEC61850_Variables::selectRow(int row)
{
    grid()->finishEditing();
    grid()->setCurrentGridCell({row, variables::kName});
    grid()->selectRow(row - 1);
}
