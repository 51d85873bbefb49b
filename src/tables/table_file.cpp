#include "tables/table_file.h"

#include "common/program_info.h"
#include "common/trim.h"
#include "common/xml_file.h"

#include <QFileInfo>

namespace tables {

namespace {

void readRow(pugi::xml_node element, const TableLayout &layout, GridModel &grid, int row)
{
    for (int column = 1; column < layout.columns.size(); ++column) {
        const ColumnDef &def = layout.columns.at(column);
        const QString value = common::attributeText(element, def.attribute).value_or(def.missingValue);
        // A state check box is unticked only by exactly "N"; any other value ticks it.
        if (def.kind == ColumnKind::StateCheckBox)
            grid.setTicked(row, column, value != QLatin1String("N"));
        else
            grid.setText(row, column, value);
    }
}

QString cellValue(const GridModel &grid, int row, int column)
{
    if (grid.kind(column) == ColumnKind::StateCheckBox)
        return grid.ticked(row, column) ? QStringLiteral("Y") : QStringLiteral("N");
    return grid.text(row, column);
}

} // namespace

int readTableDocument(const pugi::xml_document &doc, const TableLayout &layout, GridModel &grid)
{
    int rows = 0;
    for (pugi::xml_node element : common::documentRoot(doc).children()) {
        if (element.type() != pugi::node_element)
            continue;
        ++rows;
        if (rows < grid.rowCount())
            readRow(element, layout, grid, rows);
    }
    return rows;
}

TableLoad loadTableFile(const QString &path, const TableLayout &layout, GridModel &grid)
{
    TableLoad result;
    if (!QFileInfo::exists(path))
        return result;
    pugi::xml_document doc;
    if (const common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded) {
        result.ok = false;
        result.error = loaded.error();
        return result;
    }
    result.rowsInFile = readTableDocument(doc, layout, grid);
    return result;
}

void buildTableDocument(pugi::xml_document &doc, const TableLayout &layout, const GridModel &grid)
{
    doc.reset();
    pugi::xml_node root = doc.append_child(layout.rootName);
    doc.append_child(pugi::node_comment)
        .set_value(common::toXmlString(QStringLiteral("SW_VERSION = ") + program::kSwVersion).c_str());
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (common::trimControl(grid.text(row, layout.keyColumn)).isEmpty())
            break;
        pugi::xml_node element = root.append_child("row");
        for (int column = 1; column < layout.columns.size(); ++column) {
            element.append_attribute(layout.columns.at(column).attribute)
                .set_value(common::toXmlString(cellValue(grid, row, column)).c_str());
        }
    }
}

common::Expected<void> saveTableFile(const QString &path, const TableLayout &layout, const GridModel &grid,
                                     const common::SaveDevice &device)
{
    pugi::xml_document doc;
    buildTableDocument(doc, layout, grid);
    return common::saveXmlFile(doc, path, device);
}

} // namespace tables
