#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// The in-place editors of the editing grid, one per column kind. Each loads the cell into its editor
// once, when the editor opens: an open editor holds what the user typed and is never loaded over. What
// an editor or a check box writes goes through its grid (EditGrid::applyCellChanges), one step that
// the user can undo.

// Free text on one line, at most tables::kLongestOneLineText characters; with oneByteText, only
// characters up to U+00FF can be typed, the ones the device stores (a cell loaded with others keeps
// them until OK names the row).
class TextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TextDelegate(bool oneByteText, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    bool m_oneByteText;
};

// A drop-down of fixed items; when editable the user may also type free text.
class ComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ComboBoxDelegate(QStringList items, bool editable, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_items;
    bool m_editable;
};

// A centred check box drawn in the cell and toggled by a click or the space bar. Bound to the text it
// shows ticked only for "Y" and writes "Y" / "N"; otherwise it keeps a state of its own (the check
// state role) and leaves the text alone.
class CheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class Binding { Text, State };

    CheckBoxDelegate(Binding binding, QObject *parent);

    static bool isTicked(const QModelIndex &index, Binding binding);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void toggle(QAbstractItemModel *model, const QModelIndex &index) const;

    Binding m_binding;
};

// The role of a cell's one-line summary of what it holds (a certificate's subject and validity): a
// multi-line cell that has one shows it in place of its text, which stays what the cell holds.
inline constexpr int kCellSummaryRole = Qt::UserRole + 1;

// Free text over several lines, such as a pasted certificate: Enter starts a new line and the lines
// are kept as they were pasted; Tab and Shift+Tab save the cell and move on, as in every other cell,
// and Esc drops only this cell's edit. The editor's hint says so.
//
// Given a file button, each cell shows a small button at its top right end whose click asks for the
// cell's text from a file (fileRequested); the window reads the file.
class MultiLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    MultiLineDelegate(QString hint, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void setHint(const QString &hint) { m_hint = hint; }

    // The caption and hint of the file button; without a caption the cells have none.
    void setFileButton(const QString &caption, const QString &hint);
    bool hasFileButton() const { return !m_fileCaption.isEmpty(); }
    // Where a cell's file button stands inside the cell's rectangle.
    static QRect fileButtonRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void fileRequested(const QModelIndex &index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QString m_hint;
    QString m_fileCaption;
    QString m_fileHint;
};
