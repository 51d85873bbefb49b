#include "tables/ui/cell_delegates.h"

#include "common/one_byte_text.h"
#include "common/ui/typed_text.h"
#include "tables/cell_values.h"
#include "tables/ui/edit_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// The file button of a multi-line cell, at its top right end.
constexpr int kFileButtonWidth = 24;
constexpr int kFileButtonHeight = 22;
constexpr int kFileButtonMargin = 2;

// True the first time an editor asks for its cell's text: later requests come while the user edits.
bool firstLoad(QWidget *editor)
{
    static const char kLoaded[] = "cx_cell_loaded";
    if (editor->property(kLoaded).toBool())
        return false;
    editor->setProperty(kLoaded, true);
    return true;
}

// Refuses an edit that adds a character above U+00FF; the cell's own text is never changed by it.
class OneByteValidator : public QValidator
{
public:
    using QValidator::QValidator;

    void setLoadedText(const QString &text) { m_allowed = foreignCount(text); }

    State validate(QString &input, int &) const override
    {
        return foreignCount(input) <= m_allowed ? Acceptable : Invalid;
    }

private:
    static qsizetype foreignCount(const QString &text)
    {
        return std::count_if(text.cbegin(), text.cend(),
                             [](QChar c) { return c.unicode() > common::kHighestOneByteCharacter; });
    }

    qsizetype m_allowed = 0;
};

// Writes a cell through the delegate's grid, so that the change is a step the user can undo; a delegate
// of another view writes into the model.
void writeCellOfDelegate(const QObject *delegate, QAbstractItemModel *model, const QModelIndex &index,
                         const QVariant &value, int role)
{
    if (auto *grid = qobject_cast<EditGrid *>(delegate->parent()); grid && grid->model() == model) {
        tables::Cell cell;
        if (role == Qt::CheckStateRole)
            cell.ticked = value.toInt() == Qt::Checked;
        else
            cell.text = value.toString();
        grid->applyCellChanges({{{index.row() + 1, index.column() + 1}, cell}});
        return;
    }
    model->setData(index, value, role);
}

} // namespace

TextDelegate::TextDelegate(bool oneByteText, QObject *parent)
    : QStyledItemDelegate(parent), m_oneByteText(oneByteText)
{}

QWidget *TextDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return editor;
    line->setMaxLength(tables::kLongestOneLineText); // what a paste into the cell is held to
    if (m_oneByteText) {
        auto *validator = new OneByteValidator(line);
        validator->setLoadedText(index.data(Qt::EditRole).toString());
        line->setValidator(validator);
    }
    return editor;
}

void TextDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (firstLoad(editor))
        QStyledItemDelegate::setEditorData(editor, index);
}

void TextDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        writeCellOfDelegate(this, model, index, line->text(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

ComboBoxDelegate::ComboBoxDelegate(QStringList items, bool editable, QObject *parent)
    : QStyledItemDelegate(parent), m_items(std::move(items)), m_editable(editable)
{}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(m_editable);
    combo->addItems(m_items);
    combo->setFrame(false);
    // A picked item goes into the cell at once, as a typed text does when the editor closes.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { emit const_cast<ComboBoxDelegate *>(this)->commitData(combo); });
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (!firstLoad(editor))
        return;
    auto *combo = static_cast<QComboBox *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (m_editable)
        combo->setCurrentText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}

void ComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // A fixed list leaves a text it does not offer (read from a file) untouched until something is picked.
    if (!m_editable && combo->currentIndex() < 0)
        return;
    writeCellOfDelegate(this, model, index, combo->currentText(), Qt::EditRole);
}

CheckBoxDelegate::CheckBoxDelegate(Binding binding, QObject *parent)
    : QStyledItemDelegate(parent), m_binding(binding)
{}

bool CheckBoxDelegate::isTicked(const QModelIndex &index, Binding binding)
{
    if (binding == Binding::Text)
        return index.data(Qt::EditRole).toString() == QLatin1String("Y");
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.text.clear();
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionButton box;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, cell.widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, cell.widget);
    box.rect = QRect(option.rect.center() - QPoint(width / 2, height / 2), QSize(width, height));
    box.state = QStyle::State_Enabled | (isTicked(index, m_binding) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
}

bool CheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        toggle(model, index);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true; // a double click toggles twice through its two releases, never opens an editor
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        toggle(model, index);
        return true;
    }
    default:
        return false;
    }
}

void CheckBoxDelegate::toggle(QAbstractItemModel *model, const QModelIndex &index) const
{
    const bool ticked = !isTicked(index, m_binding);
    if (m_binding == Binding::Text)
        writeCellOfDelegate(this, model, index, ticked ? QStringLiteral("Y") : QStringLiteral("N"),
                            Qt::EditRole);
    else
        writeCellOfDelegate(this, model, index, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

MultiLineDelegate::MultiLineDelegate(QString hint, QObject *parent)
    : QStyledItemDelegate(parent), m_hint(std::move(hint))
{}

QWidget *MultiLineDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setToolTip(m_hint);
    return editor;
}

void MultiLineDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (firstLoad(editor))
        static_cast<QPlainTextEdit *>(editor)->setPlainText(index.data(Qt::EditRole).toString());
}

bool MultiLineDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QPlainTextEdit *>(object);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        emit commitData(editor);
        emit closeEditor(editor, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)
                                     ? EditNextItem
                                     : EditPreviousItem);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false; // a new line inside the cell
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}

void MultiLineDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    writeCellOfDelegate(this, model, index, typedText(static_cast<QPlainTextEdit *>(editor)), Qt::EditRole);
}

void MultiLineDelegate::setFileButton(const QString &caption, const QString &hint)
{
    m_fileCaption = caption;
    m_fileHint = hint;
}

QRect MultiLineDelegate::fileButtonRect(const QRect &cell)
{
    const int height = qMax(0, qMin(kFileButtonHeight, cell.height() - 2 * kFileButtonMargin));
    return {cell.right() - kFileButtonMargin - kFileButtonWidth + 1, cell.top() + kFileButtonMargin,
            kFileButtonWidth, height};
}

void MultiLineDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (const QString summary = index.data(kCellSummaryRole).toString(); !summary.isEmpty())
        option->text = summary;
}

void MultiLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    if (!hasFileButton()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The cell's background across its whole width, its content left of the button.
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    const QRect button = fileButtonRect(option.rect);
    QStyleOptionViewItem content(option);
    content.rect.setRight(button.left() - kFileButtonMargin - 1);
    content.state &= ~QStyle::State_HasFocus; // the whole cell's focus frame is drawn already
    QStyledItemDelegate::paint(painter, content, index);

    QStyleOptionButton face;
    face.rect = button;
    face.text = m_fileCaption;
    face.state = QStyle::State_Enabled | QStyle::State_Raised;
    face.palette = option.palette;
    style->drawControl(QStyle::CE_PushButton, &face, painter, option.widget);
}

bool MultiLineDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick;
    if (!hasFileButton() || !mouse)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *click = static_cast<QMouseEvent *>(event);
    if (click->button() != Qt::LeftButton ||
        !fileButtonRect(option.rect).contains(click->position().toPoint()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The button takes the whole click: no editor opens under it.
    if (event->type() == QEvent::MouseButtonRelease)
        emit fileRequested(index);
    return true;
}

bool MultiLineDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (hasFileButton() && event->type() == QEvent::ToolTip &&
        fileButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), m_fileHint, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
