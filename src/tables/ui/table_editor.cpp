#include "tables/ui/table_editor.h"

#include "common/program_info.h"
#include "common/project_paths.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/ui/undo_keys.h"
#include "common/ui/window_look.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/list_end.h"
#include "tables/list_reading.h"
#include "tables/row_operations.h"
#include "tables/table_file.h"
#include "tables/ui/edit_grid.h"
#include "tables/ui/variable_marks.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

using lang::TextId;

namespace {

constexpr int kButtonGap = 8;

struct ButtonDef
{
    const char *name;
    const char *picture;
    void (TableEditor::*handler)();
};

} // namespace

TableEditor::TableEditor(const ProjectPaths &project, const tables::TableOptions &options,
                         tables::RowClipboard &clipboard, const lang::TextTable &texts,
                         const tables::TableLayout &layout, const TableEditorSetup &setup, Prompts &prompts,
                         QWidget *parent)
    : ConfiguratorDialog(setup.objectName, prompts, parent, kFixedFrame | Qt::WindowMinMaxButtonsHint),
      m_project(project), m_options(options), m_clipboard(clipboard), m_texts(texts), m_layout(layout),
      m_setup(setup), m_loaded(layout.freshGrid())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(addTitlePanel(program::kSwCode));

    m_grid = new EditGrid(layout, options, this);
    m_grid->setObjectName(setup.gridName);
    m_grid->verticalHeader()->setDefaultSectionSize(setup.dataRowHeight);
    m_grid->verticalHeader()->setSectionResizeMode(setup.rowsResizable ? QHeaderView::Interactive
                                                                       : QHeaderView::Fixed);
    connect(m_grid, &EditGrid::pasteRefused, this, [this](const tables::PasteRefusal &refusal) {
        this->prompts().error(this, refusal.message(m_texts, m_layout)); // not the parameter prompts
    });
    column->addWidget(m_grid, 1);

    column->addWidget(addButtonPanel());
    buildButtons();

    resize(setup.clientSize);
}

void TableEditor::buildButtons()
{
    const ButtonDef defs[] = {
        {"Btn_OK", "ok", &TableEditor::Btn_OKClick},
        {"Btn_Cancel", "cancel", &TableEditor::Btn_CancelClick},
        {"Btn_DelRow", "delete_row", &TableEditor::Btn_DelRowClick},
        {"Btn_InsRow", "insert_row", &TableEditor::Btn_InsRowClick},
        {"Btn_CopyRow", "copy_row", &TableEditor::Btn_CopyRowClick},
        {"Btn_PasteRow", "paste_row", &TableEditor::Btn_PasteRowClick},
    };
    int left = kButtonGap;
    for (const ButtonDef &def : defs) {
        ImageButton *button = addPanelButton(QLatin1String(def.name), QLatin1String(def.picture), left);
        connect(button, &QAbstractButton::clicked, this, def.handler);
        m_buttons.append(button);
        left += look::kDialogButtonWidth + kButtonGap;
    }
    m_nextButtonLeft = left;
    if (m_setup.onlyCopyPasteHintsShown) {
        for (int i = 0; i < 4; ++i)
            m_buttons.at(i)->setHintShown(false);
    }
}

ImageButton *TableEditor::addExtraButton(const QString &name, const QString &picture)
{
    ImageButton *button = addPanelButton(name, picture, m_nextButtonLeft);
    m_nextButtonLeft += look::kDialogButtonWidth + kButtonGap;
    return button;
}

void TableEditor::Set_Lang()
{
    setTitleTexts(m_texts[m_setup.texts.title], m_texts[m_setup.texts.description]);
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setText(m_texts[m_setup.texts.buttons.at(i)]);
        m_buttons.at(i)->setHint(m_texts[m_setup.texts.buttonHints.at(i)]);
    }
    QStringList titles;
    m_hintList.clear();
    for (int c = 0; c < m_layout.columns.size(); ++c) {
        titles.append(m_texts[m_layout.columns.at(c).headerText]);
        if (c == 0)
            continue;
        const std::optional<TextId> hintText = m_layout.columns.at(c).hintText;
        QString hint = hintText ? m_texts[*hintText] : QString();
        // Typing stops at what the device keeps; the hint says so.
        if (m_layout.columns.at(c).oneByteText)
            hint += u'\n' + m_texts[TextId::DeviceTextCharactersHint];
        m_hintList.append(hint);
    }
    m_grid->setHeaderTexts(titles);
    m_grid->setHeaderHints(m_hintList);
    m_grid->setMultiLineHint(m_texts[TextId::MultiLineCellKeys] + u'\n' + m_texts[TextId::UndoTypingKeys]);
    markRowsNotCompiled();
}

void TableEditor::showChangedRows(const tables::GridModel &model)
{
    const QList<int> marked = m_rowsNotCompiled;
    m_grid->applyCellChanges(m_grid->changesTo(model), [this, marked](bool undone) {
        m_rowsNotCompiled = undone ? marked : QList<int>();
        markRowsNotCompiled();
    });
}

void TableEditor::keyPressEvent(QKeyEvent *event)
{
    if (undo_keys::isUndo(event) || undo_keys::isRedo(event)) {
        m_grid->finishEditing();
        if (undo_keys::isUndo(event))
            m_grid->undoStack().undo();
        else
            m_grid->undoStack().redo();
        m_grid->setFocus();
        event->accept();
        return;
    }
    ConfiguratorDialog::keyPressEvent(event);
}

void TableEditor::markRowsNotCompiled()
{
    const int enable = 1;
    const QColor colour = QColor::fromRgb(m_layout.columns.at(enable).colour);
    for (int row = 1; row <= m_grid->rowCount(); ++row) {
        QTableWidgetItem *item = m_grid->item(row - 1, enable - 1);
        if (!item)
            continue;
        const bool marked = m_rowsNotCompiled.contains(row);
        item->setBackground(marked ? variable_marks::kWarningColour : colour);
        item->setToolTip(marked ? m_texts[TextId::RowNotCompiledHint] : QString());
    }
}

QString TableEditor::filePath() const
{
    return m_project.*m_setup.file;
}

bool TableEditor::FormShow()
{
    const tables::ListReading reading = tables::readListFile(filePath(), m_layout);
    const tables::TableLoad &load = reading.load;
    if (!load.ok) {
        prompts().error(this, m_texts[TextId::TableFileNotReadable] + QDir::toNativeSeparators(filePath()) +
                                  u'\n' + load.error);
        return false;
    }
    m_grid->showModel(reading.shown);
    m_rowsNotCompiled = tables::rowsShownButNotCompiled(reading, m_layout.keyColumn);
    markRowsNotCompiled();
    m_grid->setCurrentGridCell({1, 1});
    m_grid->scrollToTop();
    m_grid->undoStack().clear();
    m_loaded = m_grid->gridModel();
    m_doCopy = false;
    if (load.rowsInFile > m_layout.capacity()) {
        prompts().warning(this, m_texts[TextId::TableShowsOnlyFirst] + QString::number(m_layout.capacity()) +
                                    m_texts[TextId::TableRowsDropped] + QDir::toNativeSeparators(filePath()));
    }
    return true;
}

void TableEditor::Btn_CancelClick()
{
    m_grid->finishEditing();
    if (m_grid->gridModel() != m_loaded && !prompts().ask(this, m_texts[TextId::TableExitWithoutSaving]))
        return;
    QDialog::reject();
}

void TableEditor::reject()
{
    Btn_CancelClick();
}

bool TableEditor::confirmListEnd()
{
    if (!m_setup.askBeforeDroppingRows)
        return true;
    const tables::ListEnd end = tables::findListEnd(m_grid->gridModel(), m_layout.keyColumn);
    if (end.rowsAfterWithData == 0)
        return true;
    if (prompts().ask(this, m_texts[TextId::ListEndsAtRow] + QString::number(end.row) +
                                m_texts[TextId::ListEndsBecauseNameEmpty] +
                                QString::number(end.rowsAfterWithData) +
                                m_texts[TextId::DropRowsAfterBlankName]))
        return true;
    m_grid->setCurrentGridCell({end.row, m_layout.keyColumn});
    m_grid->setFocus();
    return false;
}

void TableEditor::Btn_OKClick()
{
    m_grid->finishEditing();
    if (!Controllo_dati() || !confirmListEnd() || !confirmSaving())
        return;
    if (const common::Expected<void> saved =
            tables::saveTableFile(filePath(), m_layout, m_grid->gridModel(), saveDevice());
        !saved) {
        prompts().error(this, m_texts[TextId::FileNotSaved] + QDir::toNativeSeparators(filePath()) + u'\n' +
                                  saved.error());
        return;
    }
    accept();
}

void TableEditor::Btn_DelRowClick()
{
    m_grid->finishEditing();
    const int row = m_grid->currentGridRow();
    if (!prompts().ask(this, m_texts[m_setup.deleteQuestion] + QString::number(row)))
        return;
    tables::GridModel model = m_grid->gridModel();
    tables::Del_Row(model, row);
    showChangedRows(model);
}

void TableEditor::Btn_InsRowClick()
{
    m_grid->finishEditing();
    tables::GridModel model = m_grid->gridModel();
    tables::Ins_Row(model, m_grid->currentGridRow());
    showChangedRows(model);
}

void TableEditor::Btn_CopyRowClick()
{
    m_grid->finishEditing();
    tables::Copy_Row(m_grid->gridModel(), m_grid->currentGridRow(), m_clipboard);
    m_doCopy = true;
}

void TableEditor::Btn_PasteRowClick()
{
    m_grid->finishEditing();
    const int row = m_grid->currentGridRow();
    tables::GridModel model = m_grid->gridModel();
    const tables::PasteCheck check = tables::checkPaste(model, row, m_clipboard, m_doCopy);
    switch (check) {
    case tables::PasteCheck::NothingCopied:
    case tables::PasteCheck::ClipboardMismatch:
        prompts().error(this, m_texts[*tables::pasteMessageText(check)]);
        return;
    case tables::PasteCheck::RowInUse:
        if (!prompts().ask(this, m_texts[*tables::pasteMessageText(check)]))
            return;
        break;
    case tables::PasteCheck::Free:
        break;
    }
    tables::Paste_Row(model, row, m_clipboard);
    showChangedRows(model);
}
