#include "tables/ui/variable_marks.h"

#include "lang/text_table.h"
#include "tables/ui/edit_grid.h"
#include "tables/variables_table.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace variable_marks {

namespace {

using tables::variables::Warning;
namespace columns = tables::variables;

constexpr int kMarkedColumns[] = {columns::kName, columns::kLength, columns::kPosition, columns::kStartBit};

// The cells a warning is about, in model coordinates.
QList<QPoint> cellsOf(const Warning &warning)
{
    QList<int> markedColumns;
    switch (warning.kind) {
    case Warning::Kind::SharedBytes:
    case Warning::Kind::PastTheEnd:
        markedColumns = {columns::kPosition, columns::kLength};
        break;
    case Warning::Kind::SharedBit:
        markedColumns = {columns::kPosition, columns::kStartBit};
        break;
    case Warning::Kind::SameName:
        markedColumns = {columns::kName};
        break;
    }
    QList<QPoint> cells;
    for (const int row : {warning.row, warning.otherRow}) {
        if (row <= 0)
            continue;
        for (const int column : markedColumns)
            cells.append(QPoint(column, row));
    }
    return cells;
}

const QIcon &warningSign()
{
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return icon;
}

} // namespace

void markWarnings(EditGrid &grid, const QList<Warning> &warnings, const lang::TextTable &texts)
{
    QHash<QPoint, QStringList> hints;
    for (const Warning &warning : warnings) {
        const QString words = warning.message(texts);
        for (const QPoint &cell : cellsOf(warning))
            hints[cell].append(words);
    }
    const tables::TableLayout &layout = columns::layout();
    for (int row = 1; row < layout.rowCount; ++row) {
        for (const int column : kMarkedColumns) {
            QTableWidgetItem *item = grid.item(row - 1, column - 1);
            const auto hint = hints.constFind(QPoint(column, row));
            if (hint == hints.cend()) {
                item->setBackground(QColor::fromRgb(layout.columns.at(column).colour));
                item->setData(Qt::DecorationRole, QVariant());
                item->setToolTip(QString());
                continue;
            }
            item->setBackground(kWarningColour);
            item->setData(Qt::DecorationRole, warningSign());
            item->setToolTip(hint->join(u'\n'));
        }
    }
}

bool isMarked(const EditGrid &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row - 1, column - 1);
    return item && !item->toolTip().isEmpty() && item->data(Qt::DecorationRole).isValid();
}

} // namespace variable_marks
