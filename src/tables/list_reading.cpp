/*
 * Reads a list file, or an editor's grid, into one ListReading that holds the rows as shown beside
 * each row's Enable attribute as stored. From that reading come the rows the device gets, the rows
 * shown enabled but not compiled, the grid as the device reads it and the two refusals. The list
 * end always comes from listEndRow.
 */
#include "tables/list_reading.h"

#include "common/trim.h"
#include "common/xml_file.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/row_operations.h"

#include <QFileInfo>

namespace tables {

namespace {

constexpr int kEnableColumn = 1;

QList<std::optional<QString>> enableTextsOf(const pugi::xml_document &doc, const TableLayout &layout)
{
    const int rowCount = layout.rowCount;
    const char *attribute = layout.columns.at(kEnableColumn).attribute;
    QList<std::optional<QString>> enabled(rowCount);
    int row = 0;
    // Element children of the root map to rows 1, 2, ... in order, and other nodes are skipped.
    // With rowCount 11 the eleventh element and those after it are ignored.
    for (pugi::xml_node element : common::documentRoot(doc).children()) {
        if (element.type() != pugi::node_element)
            continue;
        if (++row >= rowCount)
            break;
        enabled[row] = common::attributeText(element, attribute);
    }
    return enabled;
}

} // namespace

ListReading readListFile(const QString &path, const TableLayout &layout)
{
    // Starts with the layout's fresh grid and every Enable entry empty; a missing file returns
    // this untouched.
    ListReading reading{{}, layout.freshGrid(), QList<std::optional<QString>>(layout.rowCount)};
    if (!QFileInfo::exists(path))
        return reading;
    pugi::xml_document doc;
    if (const common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded) {
        reading.load.ok = false;
        reading.load.error = loaded.error();
        return reading;
    }
    // The Enable texts come from the raw document, not from the shown grid, so how the editor
    // shows a missing attribute does not reach enableInFile.
    reading.load.rowsInFile = readTableDocument(doc, layout, reading.shown);
    reading.enableInFile = enableTextsOf(doc, layout);
    return reading;
}

ListReading readListGrid(const GridModel &grid, int keyColumn)
{
    ListReading reading{{}, grid, QList<std::optional<QString>>(grid.rowCount())};
    // Every data row counts as in the file, but only rows above the list end get an Enable text,
    // so rows below it are never compiled, as a save would drop them.
    reading.load.rowsInFile = grid.rowCount() - 1;
    const int end = listEndRow(grid, keyColumn);
    for (int r = 1; r < end; ++r)
        reading.enableInFile[r] = isShownEnabled(grid, r) ? QStringLiteral("Y") : QStringLiteral("N");
    return reading;
}

bool isShownEnabled(const GridModel &grid, int r)
{
    if (grid.kind(kEnableColumn) == ColumnKind::StateCheckBox)
        return grid.ticked(r, kEnableColumn);
    return grid.text(r, kEnableColumn) == QLatin1String("Y");
}

int listEndRow(const GridModel &grid, int keyColumn)
{
    int r = 1;
    // With every row keyed, r stops at rowCount.
    while (r < grid.rowCount() && !common::trimControl(grid.text(r, keyColumn)).isEmpty())
        ++r;
    return r;
}

QList<int> compiledRows(const ListReading &reading)
{
    QList<int> rows;
    for (int r = 1; r < reading.shown.rowCount(); ++r) {
        // Only the file's Enable is looked at, so rows below the list end can appear here;
        // compiledRowWithoutKey catches them.
        if (reading.enabledInFile(r))
            rows.append(r);
    }
    return rows;
}

QList<int> rowsShownButNotCompiled(const ListReading &reading, int keyColumn)
{
    QList<int> rows;
    const int end = listEndRow(reading.shown, keyColumn);
    for (int r = 1; r < end; ++r) {
        if (isShownEnabled(reading.shown, r) && !reading.enabledInFile(r))
            rows.append(r);
    }
    return rows;
}

QStringList notCompiledWarnings(const ListReading &reading, int keyColumn, const lang::TextTable &texts)
{
    QStringList lines;
    for (const int r : rowsShownButNotCompiled(reading, keyColumn)) {
        // An empty optional means the attribute is missing and is shown with the AttributeMissing
        // text; otherwise the stored text is shown in quotes.
        const std::optional<QString> &inFile = reading.enableInFile.value(r);
        lines.append(texts[lang::TextId::RowNotCompiled].arg(r).arg(
            inFile ? QStringLiteral("\"%1\"").arg(*inFile) : texts[lang::TextId::AttributeMissing]));
    }
    return lines;
}

GridModel deviceGrid(const ListReading &reading)
{
    GridModel grid = reading.shown;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const bool enabled = reading.enabledInFile(r);
        if (grid.kind(kEnableColumn) == ColumnKind::StateCheckBox)
            grid.setTicked(r, kEnableColumn, enabled);
        else
            grid.setText(r, kEnableColumn, enabled ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    return grid;
}

std::optional<ListFailure> dataBelowListEnd(const GridModel &grid, const TableLayout &layout)
{
    const int end = listEndRow(grid, layout.keyColumn);
    // The end row itself is not examined. With the end at 4 and row 6 in use, the failure names
    // rows 6 and 4.
    for (int r = end + 1; r < grid.rowCount(); ++r) {
        if (!isRowInUse(grid, r))
            continue;
        const lang::TextId keyHeader = layout.columns.at(layout.keyColumn).headerText;
        // The message is built later from whatever text table the caller passes; r, end and the
        // key header are captured by value.
        return ListFailure{r, [r, end, keyHeader](const lang::TextTable &texts) {
                               return texts[lang::TextId::RowsBelowListEnd].arg(r).arg(end).arg(
                                   texts[keyHeader]);
                           }};
    }
    return std::nullopt;
}

std::optional<ListFailure> compiledRowWithoutKey(const ListReading &reading, const TableLayout &layout)
{
    for (const int r : compiledRows(reading)) {
        if (!common::trimControl(reading.shown.text(r, layout.keyColumn)).isEmpty())
            continue;
        const lang::TextId keyHeader = layout.columns.at(layout.keyColumn).headerText;
        return ListFailure{r, [r, keyHeader](const lang::TextTable &texts) {
                               return texts[lang::TextId::RowWithoutKey].arg(r).arg(texts[keyHeader]);
                           }};
    }
    return std::nullopt;
}

} // namespace tables
