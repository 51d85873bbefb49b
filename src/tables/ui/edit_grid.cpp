#include "tables/ui/edit_grid.h"

#include "common/number_reading.h"
#include "common/ui/undo_keys.h"
#include "tables/tab_separated.h"
#include "tables/ui/cell_delegates.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QUndoCommand>

#include <algorithm>
#include <utility>

using tables::CellPosition;
using tables::ColumnKind;
using tables::GridModel;

// One step of the grid: the cells it changed, as they were and as it left them.
class EditGridStep : public QUndoCommand
{
public:
    EditGridStep(EditGrid &grid, tables::CellChanges before, tables::CellChanges after,
                 EditGrid::StepFollower follower)
        : m_grid(grid), m_before(std::move(before)), m_after(std::move(after)),
          m_follower(std::move(follower))
    {}

    void undo() override { apply(m_before, true); }
    void redo() override
    {
        apply(m_after, false);
        m_done = true;
    }

private:
    void apply(const tables::CellChanges &cells, bool undone)
    {
        m_grid.writeCells(cells);
        if (m_follower)
            m_follower(undone);
        // The first redo is the edit itself, which leaves the selection where the user has it.
        if (m_done)
            m_grid.selectChangedCells(cells);
    }

    EditGrid &m_grid;
    tables::CellChanges m_before;
    tables::CellChanges m_after;
    EditGrid::StepFollower m_follower;
    bool m_done = false;
};

EditGrid::EditGrid(const tables::TableLayout &layout, const tables::TableOptions &options, QWidget *parent)
    : QTableWidget(layout.rowCount - 1, int(layout.columns.size()) - 1, parent), m_layout(layout),
      m_options(options)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(true);

    horizontalHeader()->setFixedHeight(22);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setFixedWidth(layout.columns.at(0).width);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 1; c < layout.columns.size(); ++c)
        setColumnWidth(c - 1, layout.columns.at(c).width);

    // The header double click belongs to Auto_Size_Col alone, on a section and on its border alike.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
               &QTableView::resizeColumnToContents);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Auto_Size_Col(0, section + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { Auto_Size_Col(0, section + 1); });

    // The corner above the numbers is the number column's header cell: it shows its title.
    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner) {
        setCornerButtonEnabled(false);
        m_corner->installEventFilter(this);
    }

    buildCells();
    setUpDelegates();
}

void EditGrid::buildCells()
{
    for (int c = 1; c < m_layout.columns.size(); ++c) {
        const tables::ColumnDef &def = m_layout.columns.at(c);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (def.kind != ColumnKind::TextCheckBox && def.kind != ColumnKind::StateCheckBox)
            flags |= Qt::ItemIsEditable;
        for (int r = 1; r < m_layout.rowCount; ++r) {
            auto *item = new QTableWidgetItem;
            item->setFlags(flags);
            item->setBackground(QColor::fromRgb(def.colour));
            item->setTextAlignment(def.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (def.kind == ColumnKind::StateCheckBox)
                item->setData(Qt::CheckStateRole, Qt::Unchecked);
            setItem(r - 1, c - 1, item);
        }
    }
}

void EditGrid::setUpDelegates()
{
    for (int c = 1; c < m_layout.columns.size(); ++c) {
        const tables::ColumnDef &def = m_layout.columns.at(c);
        QAbstractItemDelegate *delegate = nullptr;
        switch (def.kind) {
        case ColumnKind::DropDownList:
        case ColumnKind::EditableDropDown:
            delegate = new ComboBoxDelegate(def.items, def.kind == ColumnKind::EditableDropDown, this);
            break;
        case ColumnKind::TextCheckBox:
            delegate = new CheckBoxDelegate(CheckBoxDelegate::Binding::Text, this);
            break;
        case ColumnKind::StateCheckBox:
            delegate = new CheckBoxDelegate(CheckBoxDelegate::Binding::State, this);
            break;
        case ColumnKind::Text:
            if (def.multiLine) {
                m_multiLine = new MultiLineDelegate(QString(), this);
                connect(m_multiLine, &MultiLineDelegate::fileRequested, this,
                        [this](const QModelIndex &index) {
                            emit fileRequested({index.row() + 1, index.column() + 1});
                        });
                delegate = m_multiLine;
            } else {
                delegate = new TextDelegate(def.oneByteText, this);
            }
            break;
        case ColumnKind::Number:
            break;
        }
        if (delegate)
            setItemDelegateForColumn(c - 1, delegate);
    }
}

void EditGrid::showModel(const GridModel &model)
{
    QStringList numbers;
    for (int r = 1; r < model.rowCount(); ++r) {
        numbers.append(model.text(r, 0));
        for (int c = 1; c < model.columnCount(); ++c) {
            QTableWidgetItem *cell = item(r - 1, c - 1);
            cell->setText(model.text(r, c));
            if (model.kind(c) == ColumnKind::StateCheckBox)
                cell->setData(Qt::CheckStateRole, model.ticked(r, c) ? Qt::Checked : Qt::Unchecked);
        }
    }
    setVerticalHeaderLabels(numbers);
    for (int r = 0; r < rowCount(); ++r)
        verticalHeaderItem(r)->setTextAlignment(Qt::AlignCenter);
}

GridModel EditGrid::gridModel() const
{
    GridModel model(m_layout.rowCount, m_layout.kinds());
    for (int r = 1; r < model.rowCount(); ++r) {
        for (int c = 1; c < model.columnCount(); ++c) {
            const QTableWidgetItem *cell = item(r - 1, c - 1);
            model.setText(r, c, cell->text());
            if (model.kind(c) == ColumnKind::StateCheckBox)
                model.setTicked(r, c, cell->data(Qt::CheckStateRole).toInt() == Qt::Checked);
        }
    }
    return model;
}

CellPosition EditGrid::currentGridCell() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    return {current.row() + 1, current.column() + 1};
}

void EditGrid::setCurrentGridCell(CellPosition cell)
{
    setCurrentCell(cell.row - 1, cell.column - 1);
}

int EditGrid::currentGridRow() const
{
    const int row = currentGridCell().row;
    return row > 0 ? row : 1;
}

void EditGrid::finishEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EditGrid::setHeaderTexts(const QStringList &titles)
{
    if (m_corner) {
        m_corner->setText(titles.value(0));
        m_corner->update();
    }
    for (int c = 1; c < m_layout.columns.size(); ++c) {
        QTableWidgetItem *header = horizontalHeaderItem(c - 1);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(c - 1, header);
        }
        header->setText(titles.value(c));
    }
}

void EditGrid::setHeaderHints(const QStringList &hints)
{
    for (int c = 1; c < m_layout.columns.size(); ++c) {
        QTableWidgetItem *header = horizontalHeaderItem(c - 1);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(c - 1, header);
        }
        header->setToolTip(hints.value(c - 1));
    }
}

void EditGrid::setMultiLineHint(const QString &hint)
{
    if (m_multiLine)
        m_multiLine->setHint(hint);
}

void EditGrid::setFileButton(const QString &caption, const QString &hint)
{
    if (m_multiLine)
        m_multiLine->setFileButton(caption, hint);
    viewport()->update();
}

void EditGrid::Auto_Size_Col(int r, int c)
{
    if (m_options.Double_Click_Auto_Size && r == 0 && c > 0 && c < m_layout.columns.size())
        resizeColumnToContents(c - 1);
}

bool EditGrid::Jump_Next_Field(int key)
{
    const tables::JumpResult jump =
        tables::Jump_Next_Field(currentGridCell(), m_layout.rowCount, int(m_layout.columns.size()),
                                m_options.enable_jump_field_tables, key);
    if (jump.next != currentGridCell())
        setCurrentGridCell(jump.next);
    return jump.consumed;
}

bool EditGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger != SelectedClicked)
        return QTableWidget::edit(index, trigger, event);
    // The cell's delegate sees the click first (a check box toggles); then the editor opens without
    // the delay. An editor that is open already keeps what it holds.
    if (QTableWidget::edit(index, NoEditTriggers, event))
        return true;
    return QTableWidget::edit(index, EditKeyPressed, nullptr);
}

void EditGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    // The view ends a click by leaving the editing state, which it entered only later the old way: an
    // editor the click opened is still open and the grid must know, or it would never commit it.
    if (state() != EditingState && indexWidget(currentIndex()))
        setState(EditingState);
}

void EditGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && isEditing() && m_options.enable_jump_field_tables) {
        // An in-place editor passes Enter on after queuing its own closing with what was typed: walk
        // on once that has run.
        QMetaObject::invokeMethod(
            this, [this] { Jump_Next_Field(tables::kEnterKey); }, Qt::QueuedConnection);
        event->accept();
        return;
    }
    if (enter && Jump_Next_Field(tables::kEnterKey)) {
        event->accept();
        return;
    }
    if (isEditing() && (undo_keys::isUndo(event) || undo_keys::isRedo(event))) {
        // An editor that has no typing to undo (a drop-down) passes the keys on: they are the grid's.
        finishEditing();
        setFocus();
    }
    if (!isEditing() && spreadsheetKey(event)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool EditGrid::spreadsheetKey(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copySelectedCells();
    else if (event->matches(QKeySequence::Paste))
        pasteClipboard();
    else if (event->matches(QKeySequence::Delete))
        clearSelectedCells();
    else if (event->matches(QKeySequence::Open) && m_multiLine && m_multiLine->hasFileButton() &&
             currentGridCell().column > 0 && m_layout.columns.at(currentGridCell().column).multiLine)
        emit fileRequested(currentGridCell());
    else if (undo_keys::isUndo(event))
        m_steps.undo();
    else if (undo_keys::isRedo(event))
        m_steps.redo();
    else
        return false;
    return true;
}

std::optional<tables::CellRange> EditGrid::selectedGridRange() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        const CellPosition cell = currentGridCell();
        if (cell.row <= 0 || cell.column <= 0)
            return std::nullopt;
        return tables::CellRange{cell.row, cell.column, cell.row, cell.column};
    }
    tables::CellRange range{ranges.first().topRow(), ranges.first().leftColumn(), ranges.first().bottomRow(),
                            ranges.first().rightColumn()};
    for (const QTableWidgetSelectionRange &selected : ranges) {
        range.top = std::min(range.top, selected.topRow());
        range.left = std::min(range.left, selected.leftColumn());
        range.bottom = std::max(range.bottom, selected.bottomRow());
        range.right = std::max(range.right, selected.rightColumn());
    }
    // Widget rows and columns count from the first data cell.
    return tables::CellRange{range.top + 1, range.left + 1, range.bottom + 1, range.right + 1};
}

tables::Cell EditGrid::cellValue(CellPosition position) const
{
    const QTableWidgetItem *cell = item(position.row - 1, position.column - 1);
    if (!cell)
        return {};
    if (m_layout.columns.at(position.column).kind == ColumnKind::StateCheckBox)
        return {QString(), cell->data(Qt::CheckStateRole).toInt() == Qt::Checked};
    return {cell->text(), false};
}

void EditGrid::applyCellChanges(const tables::CellChanges &changes, const StepFollower &follower)
{
    tables::CellChanges before;
    tables::CellChanges after;
    for (const tables::CellChange &change : changes) {
        if (!item(change.cell.row - 1, change.cell.column - 1))
            continue;
        const bool state = m_layout.columns.at(change.cell.column).kind == ColumnKind::StateCheckBox;
        const tables::Cell now = cellValue(change.cell);
        const tables::Cell wanted =
            state ? tables::Cell{QString(), change.value.ticked} : tables::Cell{change.value.text, false};
        if (now == wanted)
            continue;
        before.append({change.cell, now});
        after.append({change.cell, wanted});
    }
    if (after.isEmpty())
        return;
    m_steps.push(new EditGridStep(*this, before, after, follower));
}

tables::CellChanges EditGrid::changesTo(const GridModel &model) const
{
    tables::CellChanges changes;
    const GridModel shown = gridModel();
    for (int r = 1; r < shown.rowCount() && r < model.rowCount(); ++r) {
        for (int c = 1; c < shown.columnCount() && c < model.columnCount(); ++c) {
            if (shown.cell(r, c) != model.cell(r, c))
                changes.append({{r, c}, model.cell(r, c)});
        }
    }
    return changes;
}

void EditGrid::writeCells(const tables::CellChanges &changes)
{
    for (const tables::CellChange &change : changes) {
        QTableWidgetItem *cell = item(change.cell.row - 1, change.cell.column - 1);
        if (!cell)
            continue;
        if (m_layout.columns.at(change.cell.column).kind == ColumnKind::StateCheckBox)
            cell->setData(Qt::CheckStateRole, change.value.ticked ? Qt::Checked : Qt::Unchecked);
        else
            cell->setText(change.value.text);
    }
}

void EditGrid::selectChangedCells(const tables::CellChanges &changes)
{
    if (changes.isEmpty())
        return;
    tables::CellRange range{changes.first().cell.row, changes.first().cell.column, changes.first().cell.row,
                            changes.first().cell.column};
    for (const tables::CellChange &change : changes) {
        range.top = std::min(range.top, change.cell.row);
        range.left = std::min(range.left, change.cell.column);
        range.bottom = std::max(range.bottom, change.cell.row);
        range.right = std::max(range.right, change.cell.column);
    }
    setCurrentGridCell({range.top, range.left});
    const QItemSelection changed(model()->index(range.top - 1, range.left - 1),
                                 model()->index(range.bottom - 1, range.right - 1));
    selectionModel()->select(changed, QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(range.top - 1, range.left - 1));
}

void EditGrid::copySelectedCells()
{
    if (const auto range = selectedGridRange())
        QGuiApplication::clipboard()->setText(tables::copyCells(gridModel(), *range));
}

void EditGrid::clearSelectedCells()
{
    if (const auto range = selectedGridRange())
        applyCellChanges(tables::clearCells(m_layout, *range));
}

void EditGrid::pasteClipboard()
{
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    const auto range = selectedGridRange();
    if (!copied || !copied->hasText() || !range)
        return;
    const QString text = copied->text();
    const CellPosition at{range->top, range->left};
    if (!tables::isCellBlock(text) && m_layout.columns.at(at.column).multiLine) {
        setCurrentGridCell(at);
        pasteIntoMultiLineCell();
        return;
    }
    const tables::BlockPaste paste =
        tables::pasteBlock(m_layout, at, tables::parseTabSeparated(text), number_reading::Get_Decimal_Sep());
    if (paste.refusal) {
        emit pasteRefused(*paste.refusal);
        return;
    }
    applyCellChanges(paste.changes);
    // The pasted cells end up selected, as in a spreadsheet.
    setCurrentGridCell(at);
    const QItemSelection pasted(model()->index(paste.range.top - 1, paste.range.left - 1),
                                model()->index(paste.range.bottom - 1, paste.range.right - 1));
    selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
}

bool EditGrid::pasteIntoMultiLineCell()
{
    const int column = currentGridCell().column;
    if (isEditing() || column <= 0 || !m_layout.columns.at(column).multiLine)
        return false;
    // A certificate is pasted whole, lines and all, into the cell's own editor.
    QTableWidget::edit(currentIndex());
    auto *editor = qobject_cast<QPlainTextEdit *>(indexWidget(currentIndex()));
    if (!editor)
        return false;
    editor->selectAll();
    editor->paste();
    return true;
}

bool EditGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QStylePainter painter(m_corner);
        QStyleOptionHeader header;
        header.initFrom(m_corner);
        // The corner is disabled only so that a click selects nothing; its title reads as enabled.
        header.state |= QStyle::State_Enabled;
        header.palette.setCurrentColorGroup(QPalette::Active);
        header.rect = m_corner->rect();
        header.text = m_corner->text();
        header.textAlignment = Qt::AlignCenter;
        header.position = QStyleOptionHeader::OnlyOneSection;
        header.orientation = Qt::Horizontal;
        painter.drawControl(QStyle::CE_Header, header);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
